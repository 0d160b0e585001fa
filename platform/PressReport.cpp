#include "platform/PressReport.h"

#include "platform/ControlAccessible.h"
#include "platform/SpokenNotice.h"

#include <algorithm>

namespace seven {

PressReport::PressReport(QWidget& window)
    : m_outer(std::exchange(s_current, this))
    , m_window(window)
{
}

PressReport::~PressReport()
{
    s_current = m_outer;
}

void PressReport::NoteCaption(QString const& text)
{
    if (s_current && !text.isEmpty())
        s_current->m_captions.push_back(text);
}

void PressReport::NoteVisibility(QWidget const& control, bool visible)
{
    if (!s_current)
        return;
    QString notice = ControlAccessible::VisibilityNotice(control, visible);
    if (notice.isEmpty())
        return;
    auto& noted = s_current->m_visibility;
    // Shown and hidden again in one press, it is told as it ends up.
    auto const earlier = std::find_if(noted.begin(), noted.end(), [&](auto const& note) { return note.first == &control; });
    if (earlier != noted.end())
        earlier->second = std::move(notice);
    else
        noted.emplace_back(&control, std::move(notice));
}

QString PressReport::Text() const
{
    QStringList sentences;
    if (!m_captions.isEmpty())
        sentences.push_back(m_captions.join(QStringLiteral(", ")));
    for (auto const& note : m_visibility)
        sentences.push_back(note.second);
    return sentences.join(QStringLiteral(". "));
}

void PressReport::Tell()
{
    QString text = Text();
    if (!text.isEmpty())
        SpokenNotice::Of(m_window).Tell(std::move(text));
}

}
