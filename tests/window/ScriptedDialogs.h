#pragma once
// Answers the window's message boxes and file dialogs from a script and records
// what was shown.

#include "app/UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QPrinter;

namespace korvo::test {

class ScriptedDialogs : public UserDialogs {
public:
    // Answers for ask(), in order; Cancel when the script has run out.
    std::deque<DialogAnswer> answers;
    // Results of openFile()/saveFile(), in order; an empty string means "cancelled".
    std::deque<QString> files;

    // Sets up the printer as the print dialog would; none: the dialog is cancelled.
    std::function<void(QPrinter&)> printer;

    // Everything shown, as "ask: Warning|Confirm: <text>", "inform: <text>", "warn: ...", "error: ...",
    // "open", "save: <preset>".
    QStringList shown;
    // The folder each file dialog started in.
    QStringList folders;

    DialogAnswer ask(DialogIcon icon, const QString& text, DialogButtons) override
    {
        shown << QStringLiteral("ask: %1: %2").arg(icon == DialogIcon::Warning ? "Warning" : "Confirm", text);
        return Next(answers, DialogAnswer::Cancel);
    }
    void inform(const QString& text) override { shown << QStringLiteral("inform: ") + text; }
    void warn(const QString& text) override { shown << QStringLiteral("warn: ") + text; }
    void error(const QString& text) override { shown << QStringLiteral("error: ") + text; }
    std::optional<QString> openFile(const QString& folder) override
    {
        shown << QStringLiteral("open");
        folders << folder;
        return File();
    }
    std::optional<QString> saveChartFile(const QString& folder, const QString& presetName) override
    {
        shown << QStringLiteral("save chart: ") + presetName;
        folders << folder;
        return File();
    }
    bool choosePrinter(QPrinter& p) override
    {
        shown << QStringLiteral("print");
        if (!printer)
            return false;
        printer(p);
        return true;
    }
    std::optional<QString> saveFile(const QString& folder, const QString& presetName) override
    {
        shown << QStringLiteral("save: ") + presetName;
        folders << folder;
        return File();
    }

private:
    template <class T>
    static T Next(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
    std::optional<QString> File()
    {
        const QString f = Next(files, QString());
        return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
    }
};

} // namespace korvo::test
