/*
 * Words a bundle's version for display, from two texts passed in or read from the bundle's
 * property list. installedBuild() reads the file, plistTexts() turns its XML into a map, text()
 * picks one value and describeBuild() words the pair. A failed step becomes a missing value, so a
 * bad file yields wording instead of an error.
 */
#include "menubar/build/Build.h"

#include <QFile>
#include <QXmlStreamReader>

#include <map>

namespace pindrel::menubar {
namespace {

// A longer file is cut at 1,048,576 bytes; if the cut falls inside the dictionary, the parser
// reports an error and the build is unknown.
constexpr qint64 kMostPlistBytes = 1 << 20;

/// The text values of a property list's top-level dictionary; none when it is not one.
std::optional<std::map<QString, QString>> plistTexts(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return std::nullopt;
    std::map<QString, QString> texts;
    std::optional<QString> key;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
        } else if (!key) {
            return std::nullopt; // a value without its key
        } else if (xml.name() == QLatin1String("string")) {
            texts[*key] = xml.readElementText();
            key.reset();
        } else {
            // Arrays and nested dictionaries are skipped whole, so their inner keys cannot pass
            // for top-level ones.
            xml.skipCurrentElement();
            key.reset();
        }
    }
    // A parse error ends the loop just as the closing tag does, so it is told apart only here; a
    // last key with no value fails too.
    if (xml.hasError() || key)
        return std::nullopt;
    return texts;
}

std::optional<std::string> text(const std::map<QString, QString>& texts, const char* key)
{
    const auto it = texts.find(QString::fromLatin1(key));
    if (it == texts.end())
        return std::nullopt;
    return it->second.toStdString();
}

} // namespace

std::string describeBuild(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    const bool hasShort = shortVersion && !shortVersion->empty();
    const bool hasBuild = build && !build->empty();
    if (hasShort && hasBuild)
        return *shortVersion + " (" + *build + ")";
    if (hasShort)
        return *shortVersion;
    if (hasBuild)
        return "build " + *build;
    return "unknown build";
}

std::string installedBuild(const std::string& bundlePath)
{
    QFile file(QString::fromStdString(bundlePath + "/Contents/Info.plist"));
    if (!file.open(QIODevice::ReadOnly))
        return describeBuild(std::nullopt, std::nullopt);
    const auto texts = plistTexts(file.read(kMostPlistBytes));
    if (!texts)
        return describeBuild(std::nullopt, std::nullopt);
    return describeBuild(text(*texts, "CFBundleShortVersionString"), text(*texts, "CFBundleVersion"));
}

} // namespace pindrel::menubar
