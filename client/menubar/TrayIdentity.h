#pragma once
// The name and desktop entry that the tray program and its notifications go by: those of the desktop
// entry that `cmake --install` put beside the application's bundle (named by the application id), or the
// tray program's own name when it runs from a build folder. The window reads the same, so that what it
// tells the user to look for is what the desktop shows.

#include <QString>

#include <optional>
#include <string>

namespace pindrel {

struct TrayIdentity {
    /// The tray program's own name, for a run with no desktop entry installed.
    static constexpr const char* kBuiltInName = "Pindrel System Tray";

    QString name = QString::fromLatin1(kBuiltInName);
    /// The installed entry's id, for the desktop's "desktop-entry" hint; empty when none is installed.
    QString desktopEntry;

    bool operator==(const TrayIdentity&) const = default;

    /// For the application bundle (the Pindrel.app around both programs); none: the built-in identity.
    static TrayIdentity of(const std::optional<QString>& applicationBundle);
    /// For the running program, the window or the tray program; read once.
    static const TrayIdentity& ofRunningProgram();
};

/// <prefix> for a bundle installed at <prefix>/lib/pindrel/Pindrel.app; none for any other place.
std::optional<QString> installPrefix(const QString& applicationBundle);
/// The desktop entry installed under a prefix, named by the application id.
QString installedDesktopEntry(const QString& prefix);
/// The application bundle around an executable of ours: the window's own bundle, or the one that holds
/// the tray program's bundle. None outside a bundle.
std::optional<QString> applicationBundleOf(const std::string& executable);
/// The untranslated Name of a desktop entry's [Desktop Entry] group; none when unreadable or empty.
std::optional<QString> desktopEntryName(const QString& file);

} // namespace pindrel
