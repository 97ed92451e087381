/*
 * Checks the wording of the confirmation questions and of the exception reports. Answers are
 * queued in the scripted dialogs before each call, and the texts shown are read back afterwards.
 */
#include "support/scripted_dialogs.h"

#include "settings/confirmations.h"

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
    // The string is inserted as it stands: the blank at the end of " die Klasse " gives two blanks
    // in the question, and a leading "en" turns "Soll" into "Sollen". For the blocking import it
    // appears in the explanation only.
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

TEST_F(ConfirmationsTest, ExceptionReportNamesTypeAndPlace)
{
    try {
        throw std::out_of_range("Index");
    } catch (const std::exception &error) {
        // Although caught as std::exception, the error is reported under its actual type; its text
        // "Index" is not shown.
        EXPECT_TRUE(HandleException(error, QStringLiteral("Sicherungskopie")));
    }
    try {
        throw std::runtime_error("x");
    } catch (...) {
        // Receives no exception object, so it has to be called inside the handler, while the
        // exception is still the current one.
        EXPECT_TRUE(HandleCurrentException(QStringLiteral("Hauptprogramm")));
    }
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"std::out_of_range in Sicherungskopie", "std::runtime_error in Hauptprogramm"}));
}
