#include "globals.h"

namespace globalsModule {

void resetToDefaults()
{
    KurseDB = nullptr;
    DBPfad.clear();
    SicherungsPfad.clear();
    start = false;
    UpdateSuchen = false;
    ok_ende = false;
    abbruchende = false;
    schuleOk = true;
    clearYearGroup();
    ArbBer = 0;
    KuA.clear();
    JgAnz = 0;
    FontName.clear();
    FontSize = 0;
    RaOb = 0;
    RaLi = 0;
    vorschau = false;
    gThePrintSettings.clear();
    SeitenformatWin.clear();
    Codierung.clear();
    gPrintOkay = false;
    p = QVector<QPicture>(2);
    bild = 0;
    Seitenzahl = 0;
    Prowo = false;
    feriendat.clear();
    JgBeginn = 0;
    KursNumber = 0;
}

void clearYearGroup()
{
    Jhrg.clear();
    Jahr = 0;
    Hj = 0;
    stufe.clear();
    Schuljahr.clear();
    FachfolgeNgk.clear();
    FachfolgeFoe.clear();
    faechernamNgk = QStringList(MaxFaecherNgk + 1);
    FachanzahlNgk = 0;
    faechernamFoe = QStringList(MaxFaecherFoe + 1);
    FachanzahlFoe = 0;
    FachreiheNgK.clear();
    FachreiheFoe.clear();
    Klassen = QStringList(MaxKlassen + 2);
    AnzKlass = 0;
}

} // namespace globalsModule
