/*
 * Narrows a list of database names by a typed filter and derives the texts shown around it.
 * Setters emit one shared signal, and only when the value differs; label, rows and the no-match
 * text are computed from the stored values at each read. Choosing a name reports it but leaves
 * current_ alone, which changes only through setCurrent().
 */
#include "features/endpoints/database/DatabaseChoices.h"

#include <QLocale>

namespace pindrel {
namespace {

bool isHorizontalSpace(QChar c)
{
    // isSpace() accepts line breaks as well, so they are ruled out first: a tab passes, a line
    // feed does not.
    if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029))
        return false;
    return c.isSpace();
}

} // namespace

QString trimHorizontalSpace(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For a text of spaces alone begin reaches end, the second loop does not run, and the result
    // is empty.
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QStringList filterNames(const QStringList& names, const QString& filter)
{
    const QString wanted = trimHorizontalSpace(filter);
    if (wanted.isEmpty())
        return names;
    const QLocale locale;
    // Both sides are folded by the same locale, the filter just once: " Ord" becomes "ord" and
    // matches "Orders".
    const QString folded = locale.toLower(wanted);
    QStringList kept;
    for (const QString& name : names)
        if (locale.toLower(name).contains(folded))
            kept << name;
    return kept;
}

void DatabaseChoices::setNames(const QStringList& names)
{
    if (names == names_)
        return;
    names_ = names;
    filter_.clear();
    emit changed();
}

void DatabaseChoices::setCurrent(const QString& current)
{
    if (current == current_)
        return;
    current_ = current;
    emit changed();
}

void DatabaseChoices::setSearchable(bool searchable)
{
    if (searchable == searchable_)
        return;
    searchable_ = searchable;
    emit changed();
}

void DatabaseChoices::setFilter(const QString& filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    emit changed();
}

QString DatabaseChoices::label() const
{
    if (!current_.isEmpty())
        return current_;
    return endpointtext::databaseLabel(names_.size());
}

QStringList DatabaseChoices::filtered() const
{
    // A filter the user cannot see must not hide names.
    return searchable_ ? filterNames(names_, filter_) : names_;
}

QString DatabaseChoices::nothingMatches() const
{
    // With no names there is nothing for a filter to hide, so the text stays empty.
    if (names_.isEmpty() || !filtered().isEmpty())
        return {};
    return endpointtext::nothingMatches(filter_);
}

void DatabaseChoices::choose(const QString& name)
{
    // Cleared before the report, so a listener of chosen() already finds the full list.
    setFilter(QString());
    emit chosen(name);
}

} // namespace pindrel
