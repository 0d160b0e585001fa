#pragma once

#include <QString>

#include <vector>

namespace seven::test {

// A hint and its short part, the text up to its first bar: what a control's
// tool-tip shows and what a screen reader reads as its description. The rows
// are shared by the tests of each.
struct HintText {
    char const* name;
    QString hint;
    QString shortHint;

    static std::vector<HintText> const& Rows();
};

inline std::vector<HintText> const& HintText::Rows()
{
    static std::vector<HintText> const rows {
        { "NoBar", "первая семерка", "первая семерка" },
        { "OneBar", "a|b", "a" },
        { "TwoBars", "a|b|c", "a" },
        { "LeadingBar", "|long only", "" },
        { "TrailingBar", "short|", "short" },
        { "Empty", "", "" },
    };
    return rows;
}

}
