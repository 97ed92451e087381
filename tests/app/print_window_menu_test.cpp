#include "app_fixture.h"

#include "core/globals.h"
#include "windows/print/drucken.h"

#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using PrintWindowMenuTest = AppTest;

// The four menu items open the one print window in their working area, on their page.
TEST_F(PrintWindowMenuTest, MenuItemsOpenThePrintWindowInTheirAreaAndPage)
{
    globalsModule::Jhrg = QStringLiteral("9");
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait");
    app.addMenuHandlers();
    menu().refreshEnabling();
    for (const char *item : {"NDrucken", "NSchuelerlisten", "FDrucken", "FSchuelerlisten"})
        EXPECT_TRUE(menu().isBound(QLatin1String(item))) << item;
    EXPECT_TRUE(menu().isEnabled(QStringLiteral("NDrucken")));

    ASSERT_TRUE(app.NSchuelerlisten_Action());
    QPointer<Drucken> window = Drucken::instance();
    EXPECT_EQ(window->TabPanel1()->currentIndex(), Drucken::StudentListsPage);
    EXPECT_EQ(window->context().kind, QStringLiteral("N"));

    // An open window keeps its kind; "Listen / Übersichten" of the support courses leaves the page.
    ASSERT_TRUE(app.FDrucken_Action());
    EXPECT_EQ(Drucken::instance(), window.data());
    EXPECT_EQ(window->TabPanel1()->currentIndex(), Drucken::StudentListsPage);
    EXPECT_EQ(window->context().kind, QStringLiteral("N"));
    EXPECT_EQ(globalsModule::ArbBer, 2);

    window->close();
    ASSERT_TRUE(app.FSchuelerlisten_Action());
    window = Drucken::instance();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Drucken - Förderkurse"));
    EXPECT_EQ(window->TabPanel1()->currentIndex(), Drucken::StudentListsPage);
    ASSERT_TRUE(app.NDrucken_Action());
    EXPECT_EQ(window->TabPanel1()->currentIndex(), Drucken::ListsPage);
    window->close();
}

} // namespace
