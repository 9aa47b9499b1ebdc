/*
 * Turns the model's records into the maps and lists that the preferences views lay out. Each
 * function is computed from its arguments alone and keeps no state, so a changed record needs a
 * new call. The string keys are the contract with the views: renaming one here breaks its reader
 * without a compile error.
 */
#include "features/preferences/text/PanelText.h"

#include "design/theme/StatusRole.h"

#include <QUrl>

namespace pindrel::preferencestext {
namespace {

// The role travels as a plain int because the map is read as variants; the reader has to interpret
// it by StatusRole's values.
QVariantMap pill(const QString& title, StatusRole role, const QString& icon, bool dot)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("role"), static_cast<int>(role)},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("showsDot"), dot}};
}

// The going flag tells whether the removal takes this item away; a kept item is listed too, with
// false.
QVariantMap row(const QString& title, const QString& detail, bool going)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("detail"), detail}, {QStringLiteral("going"), going}};
}

} // namespace

QVariantMap agentPanelFacts(const AgentState& agent)
{
    QVariantMap facts;
    // The order matters: a healthy, running agent gets the ok pill whether or not it is installed,
    // and the next two cases split the installed ones by health. What remains, such as an agent
    // neither healthy nor installed, falls to the neutral pill, which has no icon and no dot.
    if (agent.healthy && agent.running)
        facts[QStringLiteral("pill")] = pill(QStringLiteral("Starts at login"), StatusRole::ok,
                                             QStringLiteral("checkmark.circle"), true);
    else if (agent.healthy && agent.installed)
        facts[QStringLiteral("pill")] = pill(QStringLiteral("Installed, not running"), StatusRole::warn,
                                             QStringLiteral("pause.circle"), true);
    else if (!agent.healthy && agent.installed)
        facts[QStringLiteral("pill")] = pill(QStringLiteral("Installed but broken"), StatusRole::danger,
                                             QStringLiteral("exclamationmark.triangle"), true);
    else
        facts[QStringLiteral("pill")] = pill(QStringLiteral("Runs only while Pindrel is open"), StatusRole::neutral,
                                             QString(), false);

    // Needs both a pid and a running agent: a pid reported with running false gives an empty text,
    // so no number of an ended process is shown.
    facts[QStringLiteral("pidText")] = agent.pid && agent.running
        ? QStringLiteral("pid ") + QString::number(*agent.pid)
        : QString();

    QString callout;
    // Stays at danger even when no callout is set, so an empty callout text, not the role, means
    // there is nothing to say.
    int calloutRole = static_cast<int>(StatusRole::danger);
    if (agent.installed) {
        // A missing program is tested first, because it outranks a mismatch: if /a/engine is gone
        // and the bundled one is /b/engine, the callout reports the missing file. The mismatch is
        // reported only when both paths are known.
        if (!agent.programExists) {
            callout = QStringLiteral("The agent points at ") + (agent.program ? QString::fromStdString(*agent.program) : QStringLiteral("a file"))
                + QStringLiteral(" and that file is no longer there, so nothing starts at login. This usually means "
                                 "the app was moved. Turn it off and on again to point it here.");
        } else if (agent.program && agent.bundledProgram && *agent.program != *agent.bundledProgram) {
            callout = QStringLiteral("The agent points at a different copy of Pindrel than the one running. Turn it "
                                     "off and on again to point it here.");
            // Only a warning, since the program the agent points at still exists.
            calloutRole = static_cast<int>(StatusRole::warn);
        }
    }
    facts[QStringLiteral("callout")] = callout;
    facts[QStringLiteral("calloutRole")] = calloutRole;
    facts[QStringLiteral("installed")] = agent.installed;
    facts[QStringLiteral("managed")] = agent.managed;
    facts[QStringLiteral("explanation")] = agent.installed
        ? QStringLiteral("Schedules and change capture keep going with Pindrel closed.")
        : QStringLiteral("The engine runs only while Pindrel is open.");
    facts[QStringLiteral("logPath")] = QString::fromStdString(agent.logPath);
    facts[QStringLiteral("errorLogPath")] = QString::fromStdString(agent.errorLogPath);
    return facts;
}

QVariantMap exportPanelFacts(const ExportSettings& settings)
{
    // The folder goes out twice, as text to show and as a file URL for whatever needs one. With
    // root /data/out the help begins "Each export goes in /data/out/<project>/<plan>/<date>".
    return {{QStringLiteral("root"), QString::fromStdString(settings.root)},
            {QStringLiteral("rootUrl"), QUrl::fromLocalFile(QString::fromStdString(settings.root))},
            {QStringLiteral("help"), QStringLiteral("Each export goes in ") + QString::fromStdString(settings.root)
                                         + QStringLiteral("/<project>/<plan>/<date>, so two runs of the same plan on "
                                                          "the same day sit beside each other rather than overwriting.")},
            {QStringLiteral("chosen"), settings.chosen},
            {QStringLiteral("defaultFolder"), QString::fromStdString(settings.default_)}};
}

QString exportFolderNote(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("Exports go to the default folder again.")
                          : QStringLiteral("Exports will go to ") + path + QLatin1Char('.');
}

QVariantList removalRows(const RemovalPlan& plan, bool deletingData)
{
    // Rows keep a fixed order: jobs, program, data, exports. The jobs row is always there; the
    // others appear only when the plan names a path for them.
    QVariantList rows;
    rows << row(QStringLiteral("Both systemd jobs"), plan.jobs.join(QStringLiteral(", ")), true);
    if (plan.app)
        rows << row(QStringLiteral("Pindrel itself"), *plan.app, true);
    if (plan.stateDirectory) {
        // Title and flag both follow this one value, so they cannot disagree. With deletingData
        // true and exportsAtRisk true it is false, and the row reads as kept.
        const bool going = deletingData && !plan.exportsAtRisk;
        rows << row(going ? QStringLiteral("Connections, plans, schedules and history")
                          : QStringLiteral("Connections, plans, schedules and history \u2014 kept"),
                    *plan.stateDirectory, going);
    }
    if (plan.exportRoot)
        rows << row(QStringLiteral("Your exports \u2014 always kept"), *plan.exportRoot, false);
    return rows;
}

QVariantMap removalConfirmation(bool deletingData)
{
    // Both branches fill the same three keys, so a view can read them without knowing which case
    // it got.
    if (deletingData)
        return {{QStringLiteral("title"), QStringLiteral("Remove Pindrel and delete its data?")},
                {QStringLiteral("button"), QStringLiteral("Remove and delete data")},
                {QStringLiteral("message"),
                 QStringLiteral("Every connection, plan, schedule and comparison finding goes, along with the key "
                                "that decrypts the stored passwords. Your exports are kept. This cannot be undone.")}};
    return {{QStringLiteral("title"), QStringLiteral("Remove Pindrel from this computer?")},
            {QStringLiteral("button"), QStringLiteral("Remove Pindrel")},
            {QStringLiteral("message"),
             QStringLiteral("The engine stops and nothing starts at login. Your data and exports are kept, so "
                            "installing again picks up where this left off.")}};
}

} // namespace pindrel::preferencestext
