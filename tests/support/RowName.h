#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>

namespace seven::test {

// Names the rows of a value-parameterised test, for the last argument of
// INSTANTIATE_TEST_SUITE_P: a row is named by its `name` field, or, in a table
// of clock readings, "Seed" and its `seed`.
struct RowName {
    template <class Row>
    std::string operator()(testing::TestParamInfo<Row> const& info) const
    {
        if constexpr (requires { info.param.name; })
            return std::string(info.param.name);
        else
            return "Seed" + std::to_string(info.param.seed);
    }
};

// Shows a named row in a failure message by its name rather than its bytes.
// GoogleTest finds it by the row's namespace: a test file brings it in with
// `using seven::test::PrintTo;` beside its rows.
template <class Row>
concept NamedRow = std::is_member_object_pointer_v<decltype(&Row::name)>;

template <NamedRow Row>
void PrintTo(Row const& row, std::ostream* out)
{
    *out << row.name;
}

}
