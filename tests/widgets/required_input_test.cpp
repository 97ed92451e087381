/*
 * Checks that CheckEingabe accepts a complete set of input widgets and otherwise shows a single
 * message naming the empty ones by the labels passed in parallel. The scripted dialogs record that
 * message as title and explanation joined by " | ", which the fixture takes apart again.
 */
#include "widgets/required_input.h"

#include "platform/list_box.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QLineEdit>

using DateiverwaltungUa::CheckEingabe;

class CheckEingabeTest : public ScriptedDialogsTest {
protected:
    QString shownExplanation() const
    {
        // Takes everything behind the first separator, so a further " | " inside the explanation
        // would be kept.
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
        // Messages pile up over the rows, so each row compares with the count before its own call.
        const qsizetype shown = dialogs.messages().size();
        name.setText(c.name);
        year.setText(c.year);
        // The second label brings its own leading space, which is why " Jahr" stands two spaces
        // behind its dash.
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
    // A single space counts as input, so the text is not trimmed before the test.
    blank.addItem(QStringLiteral(" "));
    QComboBox editable;
    editable.setEditable(true);
    platform::ListBox oneRow;
    oneRow.addRow({QStringLiteral("Deu")});
    EXPECT_TRUE(CheckEingabe({&blank, &oneRow}, {"Klasse", "Fächer"}));

    // No items, empty editable text and no rows each count as missing, and the labels come out in
    // reverse order.
    QComboBox none;
    platform::ListBox noRows;
    EXPECT_FALSE(CheckEingabe({&none, &editable, &noRows}, {"Stufe", "Ort", "Schüler"}));
    EXPECT_EQ(shownExplanation(), "Eine Eingabe ist erforderlich bei: \n     - Schüler\n     - Ort\n     - Stufe");
}
