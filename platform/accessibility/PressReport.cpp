/*
 * Gathers what a press did in two lists and joins them into one text on request. Captions pile up
 * in order, while visibility keeps one entry for each control.
 */
#include "platform/accessibility/PressReport.h"

#include <algorithm>

namespace seven {

void PressReport::NoteCaption(QString const& text)
{
    if (!text.isEmpty())
        m_captions.push_back(text);
}

void PressReport::NoteVisibility(QWidget const& control, QString notice)
{
    // Shown and hidden again in one press, it is told as it ends up.
    auto const earlier = std::ranges::find(m_visibility, &control, &std::pair<QWidget const*, QString>::first);
    if (earlier != m_visibility.end())
        earlier->second = std::move(notice);
    else
        m_visibility.emplace_back(&control, std::move(notice));
}

void PressReport::Absorb(PressReport const& inner)
{
    m_captions += inner.m_captions;
    // Goes through NoteVisibility, so a control both presses noted keeps its first place but takes
    // the inner notice.
    for (auto const& [control, notice] : inner.m_visibility)
        NoteVisibility(*control, notice);
}

QString PressReport::Text() const
{
    // Captions "7" and "Won" with the notice "Bell shown" give "7, Won. Bell shown".
    QStringList sentences;
    if (!m_captions.isEmpty())
        sentences.push_back(m_captions.join(QStringLiteral(", ")));
    for (auto const& note : m_visibility)
        sentences.push_back(note.second);
    return sentences.join(QStringLiteral(". "));
}

}
