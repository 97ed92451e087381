#include "support/scripted_dialogs.h"

#include "platform/list_box.h"
#include "settings/confirmations.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <stdexcept>

using namespace DateiverwaltungUa;

using ConfirmationsTest = ScriptedDialogsTest;

TEST_F(ConfirmationsTest, ConfirmationsShowTheirTextsAndAnswerTheActionOnly)
{
    const QString irreversible = QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden.");
    struct Case {
        std::function<bool(const QString &)> confirm;
        QString s;
        QString message;
        QString explanation;
        QString action;
    };
    const std::vector<Case> cases{
        {ConfirmDelete, " die Klasse ", "Soll die Klasse  wirklich gelöscht werden?", irreversible, "Löschen"},
        {ConfirmDelete, "en die Schüler im Kurs", "Sollen die Schüler im Kurs wirklich gelöscht werden?", irreversible,
         "Löschen"},
        {ConfirmImport, "Fächer", "Sollen Fächerdaten wirklich importiert werden?", irreversible, "Import"},
        {ConfirmImport, "Lehrer", "Sollen Lehrerdaten wirklich importiert werden?", irreversible, "Import"},
        {ConfirmImportBlocken, "9", "Soll die Blockung wirklich importiert werden?",
         "Die Kurse geblockter Fächer der Klassenstufe 9 werden dabei ersetzt. ", "Import"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.answer(c.action);
        EXPECT_TRUE(c.confirm(c.s));
        dialogs.answer(QStringLiteral("Abbruch"));
        EXPECT_FALSE(c.confirm(c.s));
        EXPECT_EQ(dialogs.questions().last(), c.message);
        EXPECT_EQ(dialogs.explanations().last(), c.explanation);
    }
}

class CheckEingabeTest : public ScriptedDialogsTest {
protected:
    QString shownExplanation() const
    {
        return dialogs.messages().isEmpty() ? QString() : dialogs.messages().last().section(QStringLiteral(" | "), 1);
    }

    QLineEdit name;
    QLineEdit year;
};

TEST_F(CheckEingabeTest, ListsTheMissingFieldsLastFirst)
{
    struct Case {
        QString name;
        QString year;
        bool complete;
        QString explanation;
    };
    const QString intro = QStringLiteral("Eine Eingabe ist erforderlich bei: ");
    const std::vector<Case> cases{
        {"", "", false, intro + "\n     -  Jahr\n     - Jahrgangsbezeichnung"},
        {"", "2016", false, intro + "\n     - Jahrgangsbezeichnung"},
        {"9a", "", false, intro + "\n     -  Jahr"},
        {"9a", "2016", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.explanation.toStdString());
        const qsizetype shown = dialogs.messages().size();
        name.setText(c.name);
        year.setText(c.year);
        EXPECT_EQ(CheckEingabe({&name, &year}, {"Jahrgangsbezeichnung", " Jahr"}), c.complete);
        if (c.complete) {
            EXPECT_EQ(dialogs.messages().size(), shown);
        } else {
            ASSERT_EQ(dialogs.messages().size(), shown + 1);
            EXPECT_TRUE(dialogs.messages().last().startsWith("Es fehlen notwendige Eingaben | "));
            EXPECT_EQ(shownExplanation(), c.explanation);
        }
    }
}

TEST_F(CheckEingabeTest, ComboBoxesAndListsCountByTextAndRows)
{
    QComboBox blank;
    blank.addItem(QStringLiteral(" "));
    QComboBox editable;
    editable.setEditable(true);
    platform::ListBox oneRow;
    oneRow.addRow({QStringLiteral("Deu")});
    EXPECT_TRUE(CheckEingabe({&blank, &oneRow}, {"Klasse", "Fächer"}));

    QComboBox none;
    platform::ListBox noRows;
    EXPECT_FALSE(CheckEingabe({&none, &editable, &noRows}, {"Stufe", "Ort", "Schüler"}));
    EXPECT_EQ(shownExplanation(), "Eine Eingabe ist erforderlich bei: \n     - Schüler\n     - Ort\n     - Stufe");
}

TEST_F(ConfirmationsTest, ExceptionReportNamesTypeAndPlace)
{
    try {
        throw std::out_of_range("Index");
    } catch (const std::exception &error) {
        EXPECT_TRUE(HandleException(error, QStringLiteral("Sicherungskopie")));
    }
    try {
        throw std::runtime_error("x");
    } catch (...) {
        EXPECT_TRUE(HandleCurrentException(QStringLiteral("Hauptprogramm")));
    }
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"std::out_of_range in Sicherungskopie", "std::runtime_error in Hauptprogramm"}));
}
