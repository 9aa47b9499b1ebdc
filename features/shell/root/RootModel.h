#pragma once
// The window root's state and rules: the sidebar selection, the screen it shows and for which project,
// the ids handed from one screen to another, the banner choice, the reload when the engine comes up,
// and the problem reporter's support request.

#include "design/kit/Navigation.h"
#include "design/kit/ScreenHost.h"
#include "features/shell/root/BannerRule.h"
#include "features/shell/root/ProjectSource.h"
#include "features/shell/root/ScreenTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pindrel {

class RootModel : public ScreenHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root builds the window's root model.")
    Q_PROPERTY(QVariantList sections READ sectionList CONSTANT)
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// The shown screen (see `ScreenChoice`), the project it works on ("" for none) and its title.
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString screenProject READ screenProject NOTIFY screenChanged)
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY screenChanged)
    /// The shown screen's page, empty for the root's own placeholders, and the root values it takes.
    Q_PROPERTY(QUrl screenPage READ screenPage NOTIFY screenChanged)
    Q_PROPERTY(QStringList screenInputs READ screenInputs NOTIFY screenChanged)
    /// Counts the screens built: a new value means the shown screen is discarded and built anew.
    Q_PROPERTY(int screenGeneration READ screenGeneration NOTIFY screenChanged)
    /// The id the shown screen opens when first built: its pending id, or undefined.
    Q_PROPERTY(QVariant screenOpening READ screenOpening NOTIFY screenChanged)
    Q_PROPERTY(bool projectsLoading READ projectsLoading NOTIFY projectsChanged)
    /// "v1.2 (Build 7)", or undefined without a version.
    Q_PROPERTY(QVariant appVersion READ appVersionValue CONSTANT)
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    /// `projects` may be null (no project is ever active); `openUrl` defaults to the desktop's browser.
    explicit RootModel(ProjectSource* projects, std::optional<QString> appVersion, UrlOpener openUrl = {},
                       QObject* parent = nullptr);

    const QList<NavSection>& sections() const { return sections_; }
    QVariantList sectionList() const { return toVariantList(sections_); }
    QString selection() const { return selection_; }
    void setSelection(const QString& id);
    QString search() const { return search_; }
    void setSearch(const QString& text);


    /// The id handed over to a screen that opens runs, kept until that screen was shown and went away.
    std::optional<QString> handedOver(const QString& screen) const;

    const ScreenChoice& shown() const { return shown_; }
    QString screen() const { return shown_.screen; }
    QString screenProject() const { return shown_.project.value_or(QString()); }
    QString screenTitle() const { return titleFor(selection_); }
    QUrl screenPage() const;
    QStringList screenInputs() const;
    int screenGeneration() const { return generation_; }
    QVariant screenOpening() const;
    bool projectsLoading() const;
    QVariant appVersionValue() const { return value(appVersion_); }

    /// The title of the sidebar item with this id, or the id itself.
    Q_INVOKABLE QString titleFor(const QString& id) const;
    /// The overview's hand-over to a section; any key is accepted.
    Q_INVOKABLE void go(const QString& key) override { setSelection(key); }
    /// "Manage Projects" in the switcher and the no-project placeholder.
    Q_INVOKABLE void manageProjects() { setSelection(QStringLiteral("projects")); }
    /// Change capture started a copy: open the snapshots screen on it.
    Q_INVOKABLE void openSnapshot(const QString& runID) override;
    /// The comparison screen started a reconciliation: open the reconcile screen on it.
    Q_INVOKABLE void openRepair(const QString& runID) override;
    /// A schedule's run, by kind; change capture takes the plan id. Other kinds change nothing.
    Q_INVOKABLE void openRun(const QString& kind, const QString& runID, const QString& planID) override;
    /// The one banner for the monitor's fields; `staleEngine` and `unattendedGap` are texts or null.
    Q_INVOKABLE pindrel::Banners::Banner banner(bool unreachable, const QVariant& staleEngine,
                                                const QVariant& unattendedGap, bool usingDevelopmentKeyStore) const;
    /// Opens a support request for a problem text, naming the screen on show and the engine's version.
    Q_INVOKABLE void reportProblem(const QString& problem, const QString& engineVersion);
    /// The support request `reportProblem` opens.
    QUrl problemReport(const QString& problem, const QString& engineVersion) const;

public slots:
    /// The monitor's reachability. The first value only records; a later change to reachable while no
    /// project is active loads the projects again.
    void setEngineReachable(bool reachable);

signals:
    void selectionChanged();
    void searchChanged();
    void pendingChanged();
    void screenChanged();
    void projectsChanged();

private:
    static QVariant value(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }
    std::optional<QString> activeProject() const;
    /// Recomputes the shown screen; a screen that goes away forgets its handed-over id.
    void refreshScreen();
    /// Hands an id to the screen that opens runs of this kind and shows it; other kinds change nothing.
    void handOver(const QString& kind, const QString& id);

    QList<NavSection> sections_;
    QPointer<ProjectSource> projects_;
    std::optional<QString> appVersion_;
    UrlOpener openUrl_;
    QString selection_ = QStringLiteral("overview");
    QString search_;
    /// By screen id.
    QHash<QString, QString> handedOver_;
    ScreenChoice shown_;
    int generation_ = 0;
    std::optional<bool> reachable_;
};

} // namespace pindrel
