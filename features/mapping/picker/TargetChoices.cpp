/*
 * Keeps the picker's inputs (current name, choices, empty message and filter) and works out the
 * rows and texts from them on each read. The setters ignore an equal value and otherwise emit the
 * one shared changed signal, so the view re-reads whatever depends on it. A choice is only
 * reported: current_ stays as it is until the owner sets it.
 */
#include "features/mapping/picker/TargetChoices.h"

#include "features/endpoints/database/DatabaseChoices.h"

#include <QVariantMap>

namespace pindrel {

void TargetChoices::setCurrent(const QString& current)
{
    if (current_ == current)
        return;
    current_ = current;
    emit changed();
}

void TargetChoices::setChoices(const QVariantList& choices)
{
    if (choices_ == choices)
        return;
    choices_ = choices;
    emit changed();
}

void TargetChoices::setEmptyMessage(const QString& message)
{
    if (emptyMessage_ == message)
        return;
    emptyMessage_ = message;
    emit changed();
}

void TargetChoices::setFilter(const QString& filter)
{
    if (filter_ == filter)
        return;
    filter_ = filter;
    emit changed();
}

QString TargetChoices::currentLabel() const { return current_.isEmpty() ? QStringLiteral("\u2014") : current_; }

QVariantList TargetChoices::rows() const
{
    QStringList names;
    for (const QVariant& c : choices_)
        names.push_back(c.toMap().value(QStringLiteral("name")).toString());
    const QStringList shown = filterNames(names, filter_);

    QVariantList out;
    qsizetype next = 0;
    // Walks the choices and the shown names in step, which relies on both being in the same order.
    // With choices a, b, c and shown a, c, the walk takes a, skips b and takes c.
    for (const QVariant& c : choices_) {
        if (next >= shown.size())
            break;
        const QVariantMap choice = c.toMap();
        const QString name = choice.value(QStringLiteral("name")).toString();
        if (name != shown[next])
            continue;
        ++next;
        const bool isCurrent = name.compare(current_, Qt::CaseInsensitive) == 0;
        const QString claimant = choice.value(QStringLiteral("claimant")).toString();
        // A claimant on the current row raises no warning; that row shows its detail.
        const bool claimed = !claimant.isEmpty() && !isCurrent;
        out.push_back(QVariantMap{{QStringLiteral("name"), name},
                                  {QStringLiteral("trailing"), claimed ? mappingtext::usedBy(claimant)
                                                                       : choice.value(QStringLiteral("detail")).toString()},
                                  {QStringLiteral("claimed"), claimed},
                                  {QStringLiteral("isCurrent"), isCurrent}});
    }
    return out;
}

QString TargetChoices::emptyText() const
{
    if (choices_.isEmpty())
        return emptyMessage_;
    if (!rows().isEmpty())
        return {};
    return endpointtext::nothingMatches(filter_);
}

void TargetChoices::choose(const QString& name)
{
    // Cleared before the report, so a handler of chosen already sees the full list.
    setFilter(QString());
    emit chosen(name);
}

} // namespace pindrel
