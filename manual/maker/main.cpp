// Makes the user's guide at build time: pictures of the real windows on the sample school,
// then the PDF from the guide's Markdown source.
//   velorin_manual <velorin.md> <output folder>   writes <output folder>/bilder/*.png and Velorin.pdf

#include "manual_pdf.h"
#include "program_session.h"
#include "window_pictures.h"

#include "app/application.h"
#include "platform/carried_fonts.h"
#include "windows/menu/menu.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: velorin_manual <velorin.md> <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VelorinApplication::useGermanDates();
    platform::prepareCarriedFonts();
    VelorinApplication application(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    bool pictures = false;
    {
        manual::ProgramSession session;
        pictures = session.started()
                   && !manual::writeWindowPictures(session, output.filePath(QStringLiteral("bilder"))).isEmpty();
    }
    Menu::releaseInstance();
    if (!pictures) {
        std::fprintf(stderr, "velorin_manual: the windows could not be pictured on the sample school\n");
        return 1;
    }
    if (!manual::writeManualPdf(source, output.path(), output.filePath(QStringLiteral("Velorin.pdf")))) {
        std::fprintf(stderr, "velorin_manual: %s could not be made into a PDF\n", argv[1]);
        return 1;
    }
    return 0;
}
