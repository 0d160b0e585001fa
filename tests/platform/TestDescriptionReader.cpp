// Reading window descriptions: the value forms of the text, and the
// "Error reading Component.Property: reason" that each kind of damage gives,
// most of them made by editing the program's real description.

#include "platform/accessibility/VisibilityNotices.h"
#include "platform/application/TApplication.h"
#include "platform/controls/TClassRegistry.h"
#include "platform/controls/TLabel.h"
#include "platform/forms/TFormClass.h"
#include "platform/forms/TFormReader.h"
#include "platform/reader/TDescriptionParser.h"
#include "tests/support/Form1Description.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/UnregisteredPictureClass.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <string>

using namespace seven;
using seven::test::DescriptionData;
using seven::test::Form1Description;
using seven::test::RowName;
using seven::test::UnregisteredPictureClass;

namespace {

// What reading text into a fresh TForm1 threw, or nothing.
std::optional<std::string> ReadError(std::string const& text)
{
    TForm1 form;
    // Only an EReadError becomes a result; an exception of another type leaves the function and
    // fails the calling test, rather than passing for a reported damage.
    try {
        Form1Description::Read(form, text);
    } catch (EReadError const& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

int LineOf(std::string const& text, std::string const& needle)
{
    auto const at = text.find(needle);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(RealDescription, ReadsWithoutErrorIntoAllSevenFields)
{
    std::string const text = Form1Description::Text();
    ASSERT_FALSE(text.empty());
    TForm1 form;
    ASSERT_NO_THROW(Form1Description::Read(form, text));
    for (TControl* field : std::initializer_list<TControl*> { form.Image1, form.Button1, form.Label1, form.Button2,
             form.Label2, form.Label3, form.Label4 })
        EXPECT_NE(field, nullptr);
    ASSERT_NE(form.Image1->Picture().Graphic(), nullptr);
    // The size comes from the picture data, not from Image1's own bounds, so it shows that the
    // resource named in the description was found and taken.
    EXPECT_EQ(form.Image1->Picture().Graphic()->Width(), 2592);
    EXPECT_EQ(form.Image1->Picture().Graphic()->Height(), 1944);
}

// One way to damage the description and the whole message it has to give. The text comes from a
// function, in the rows a lambda without captures, so the description is edited when the row's
// test runs and not while the suite is being set up.
struct DamageCase {
    char const* name;
    std::string (*text)();
    std::string error;
};

class DamagedDescription : public testing::TestWithParam<DamageCase> { };

// The messages here carry no line number: the syntax of these texts is sound, but what they say
// cannot be applied to the form. DescriptionSyntax covers the errors that do name a line.
TEST_P(DamagedDescription, FailsNamingWhereAndWhy)
{
    auto const error = ReadError(GetParam().text());
    ASSERT_TRUE(error.has_value()) << "the description was read without error";
    EXPECT_EQ(*error, GetParam().error);
}

// Kept at namespace scope so that the lambda of its row can use it without a capture; a capturing
// lambda would not convert to the function pointer in DamageCase.
std::string const BadJpegHeader = "{0A544A504547496D616765 04000000 00000000}";

// A message names the component and property path for a bad value, as in Label1.Font.Foo, the
// component alone for its class or name, and the form for a missing control. 4294967296 is 2^32,
// which the parser takes as a number but a 32-bit property cannot hold. Renaming Label3 to Label2
// also leaves Label3 missing, yet the duplicate is reported, so that check comes before the one
// for missing controls.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedDescription,
    testing::Values(
        DamageCase { "UnknownProperty", [] { return Form1Description::Edited("    Hint = ", "    Foo = 1\n    Hint = "); },
            "Error reading Label1.Foo: Property Foo does not exist" },
        DamageCase { "UnknownNestedProperty", [] { return Form1Description::Edited("    Hint = ", "    Font.Foo = 1\n    Hint = "); },
            "Error reading Label1.Font.Foo: Property Foo does not exist" },
        DamageCase { "TextForANumber", [] { return Form1Description::Edited("Left = 408", "Left = 'x'"); },
            "Error reading Label1.Left: Integer value expected" },
        DamageCase { "NumberOutOfRange", [] { return Form1Description::Edited("Left = 408", "Left = 4294967296"); },
            "Error reading Label1.Left: Integer value out of range" },
        DamageCase { "NotABoolean", [] { return Form1Description::Edited("Stretch = True", "Stretch = Yes"); },
            "Error reading Image1.Stretch: True or False expected" },
        DamageCase { "UnknownClass", [] { return Form1Description::Edited("object Label2: TLabel", "object Label2: TLabelX"); },
            "Error reading Label2: Class TLabelX not found" },
        DamageCase { "UnknownColour", [] { return Form1Description::Edited("Color = clYellow", "Color = clYelow"); },
            "Error reading Label4.Color: Unknown colour clYelow" },
        DamageCase { "UnknownFontStyle", [] { return Form1Description::Edited("Font.Style = [fsBold, fsItalic]", "Font.Style = [fsBold, fsWide]"); },
            "Error reading Label1.Font.Style: Unknown font style fsWide" },
        DamageCase { "UnknownCharset", [] { return Form1Description::Edited("Font.Charset = RUSSIAN_CHARSET", "Font.Charset = KLINGON_CHARSET"); },
            "Error reading Label1.Font.Charset: Unknown character set KLINGON_CHARSET" },
        DamageCase { "UnknownMethod", [] { return Form1Description::Edited("OnClick = Button1Click", "OnClick = Button3Click"); },
            "Error reading Button1.OnClick: Method Button3Click not found" },
        DamageCase { "MissingControl", [] { return Form1Description::Without("Label3"); }, "Error reading Form1: Component Label3 is missing" },
        DamageCase { "DuplicateName", [] { return Form1Description::Edited("object Label3: TLabel", "object Label2: TLabel"); },
            "Error reading Label2: A component named Label2 already exists" },
        DamageCase { "ControlInsideALabel",
            [] { return Form1Description::Edited("    WordWrap = True\n", "    WordWrap = True\n    object Inner: TLabel\n    end\n"); },
            "Error reading Label2: A TLabel cannot hold other controls" },
        DamageCase { "OtherWindowClass", [] { return Form1Description::Edited("object Form1: TForm1", "object Form1: TForm2"); },
            "Error reading Form1: The description is of class TForm2, not TForm1" },
        DamageCase { "BadJpegHeader", [] { return Form1Description::Edited("{resource 'prize.picture'}", BadJpegHeader); },
            "Error reading Image1.Picture.Data: JPEG error #53" },
        DamageCase { "JpegShorterThanItsCount",
            [] { return Form1Description::Edited("{resource 'prize.picture'}", "{0A544A504547496D616765 08000000 FFD8}"); },
            "Error reading Image1.Picture.Data: JPEG data is shorter than its byte count" },
        DamageCase { "PictureNameCutShort", [] { return Form1Description::Edited("{resource 'prize.picture'}", "{0A544A50}"); },
            "Error reading Image1.Picture.Data: Picture data ends inside its class name" },
        DamageCase { "PictureDataNotBinary", [] { return Form1Description::Edited("{resource 'prize.picture'}", "'prize.picture'"); },
            "Error reading Image1.Picture.Data: Binary value expected" }),
    RowName());

struct SyntaxCase {
    char const* name;
    std::string (*text)();
    // Where the error is expected: the text to find; its line is in the message.
    std::string at;
    // The message without its ending: the test adds " on line " and the number, so no row has to
    // change when lines are added to the description.
    std::string error;
};

class DescriptionSyntax : public testing::TestWithParam<SyntaxCase> { };

TEST_P(DescriptionSyntax, FailsNamingTheComponentAndLine)
{
    std::string const text = GetParam().text();
    auto const error = ReadError(text);
    ASSERT_TRUE(error.has_value());
    // An empty at stands for the last line of the text, one more than the count of all its
    // newlines, where a missing "end" and trailing text are reported.
    int const line = GetParam().at.empty() ? 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'))
                                           : LineOf(text, GetParam().at);
    EXPECT_EQ(*error, GetParam().error + " on line " + std::to_string(line));
}

// Resources are looked up during parsing, so an unknown one is reported with its line, unlike
// picture data that parses but cannot be used. 55296 is 0xD800, the first UTF-16 surrogate, here
// followed by quoted text instead of its second half. Cutting at the last "end" leaves the inner
// objects closed and only Form1 open.
INSTANTIATE_TEST_SUITE_P(Damage, DescriptionSyntax,
    testing::Values(
        SyntaxCase { "MissingFinalEnd", [] { return Form1Description::Text().substr(0, Form1Description::Text().rfind("end")); }, "",
            "Error reading Form1: \"end\" expected" },
        SyntaxCase { "UnterminatedText", [] { return Form1Description::Edited("Caption = 'вращать'", "Caption = 'вращать"); },
            "Caption = 'вращать", "Error reading Button1.Caption: Unterminated text" },
        SyntaxCase { "MissingEquals", [] { return Form1Description::Edited("Top = 296", "Top 296"); }, "Top 296",
            "Error reading Label4.Top: \"=\" expected" },
        SyntaxCase { "OddHexDigits", [] { return Form1Description::Edited("{resource 'prize.picture'}", "{0A5}"); }, "{0A5}",
            "Error reading Image1.Picture.Data: Hexadecimal digit pair expected" },
        SyntaxCase { "UnknownResource", [] { return Form1Description::Edited("{resource 'prize.picture'}", "{resource 'nothing'}"); },
            "{resource 'nothing'}", "Error reading Image1.Picture.Data: Resource nothing not found" },
        SyntaxCase { "LoneSurrogateInACaption", [] { return Form1Description::Edited("Caption = 'вращать'", "Caption = #55296'вращать'"); },
            "Caption = #55296", "Error reading Button1.Caption: Character code 55296 is a lone UTF-16 surrogate" },
        SyntaxCase { "SetWithoutComma", [] { return Form1Description::Edited("[fsBold, fsItalic]", "[fsBold fsItalic]"); },
            "[fsBold fsItalic]", "Error reading Label1.Font.Style: \",\" expected" },
        SyntaxCase { "TextAfterTheEnd", [] { return Form1Description::Text() + "junk"; }, "",
            "Error reading Form1: Text after the end of the description" }),
    RowName());

// Picture data stored under className, then bytes that are no picture
// format's data: the reader must not look past an unregistered name.
std::string StoredUnder(std::string_view className)
{
    // The layout is one length byte, the class name, then the data; the single byte limits a name
    // to 255 characters.
    std::vector<std::uint8_t> stored { static_cast<std::uint8_t>(className.size()) };
    stored.insert(stored.end(), className.begin(), className.end());
    stored.insert(stored.end(), { 0x01, 0x02, 0x03, 0x04 });
    return DescriptionData(stored);
}

class PictureClass : public testing::TestWithParam<UnregisteredPictureClass> { };

// An unregistered class is passed over rather than refused: the picture stays without a graphic
// and reading goes on. A name that is cut short is an error instead, as the PictureNameCutShort
// row shows.
TEST_P(PictureClass, NotRegisteredLeavesThePictureEmptyWithoutError)
{
    std::string const data = StoredUnder(GetParam().className);
    TForm1 form;
    ASSERT_NO_THROW(Form1Description::Read(form, Form1Description::Edited("{resource 'prize.picture'}", data)));
    ASSERT_NE(form.Image1, nullptr);
    EXPECT_EQ(form.Image1->Picture().Graphic(), nullptr);
    EXPECT_TRUE(form.Image1->Stretch()) << "the rest of Image1 is read as usual";
}

INSTANTIATE_TEST_SUITE_P(Names, PictureClass, testing::ValuesIn(UnregisteredPictureClass::Rows()), RowName());

// A description of its own, one object with one property, for the value forms.
TPropertyValue ParsedValue(std::string const& value)
{
    std::string const text = "object A: TB\n  P = " + value + "\nend\n";
    auto node = TDescriptionParser(text, nullptr).Parse();
    // A different count means the test's own text is wrong, so this is no EReadError: a
    // logic_error gets past the handler in ValueSyntax and fails the test.
    if (node.properties.size() != 1)
        throw std::logic_error("one property expected");
    return node.properties.front().value;
}

struct TextValueCase {
    char const* name;
    std::string value;
    std::string text;
};

class TextValue : public testing::TestWithParam<TextValueCase> { };

TEST_P(TextValue, IsDecodedToUtf8)
{
    EXPECT_EQ(ParsedValue(GetParam().value).AsText(), GetParam().text);
}

// Two surrogate codes form one character: 55357 is 0xD83D and 56832 is 0xDE00, so 0x10000 + 0x3D *
// 0x400 + 0x200 gives 0x1F600, or 128512, the same four bytes as the row with that code. The
// expected text is split before its b because b is a hexadecimal digit and would be taken into the
// escape ahead of it.
INSTANTIATE_TEST_SUITE_P(Forms, TextValue,
    testing::Values(TextValueCase { "Quoted", "'abc'", "abc" }, TextValueCase { "Empty", "''", "" },
        TextValueCase { "DoubledQuote", "'It''s'", "It's" }, TextValueCase { "OnlyAQuote", "''''", "'" },
        TextValueCase { "CharacterCode", "#1087", "п" }, TextValueCase { "QuoteByCode", "#39", "'" },
        TextValueCase { "CodesAndQuotesMixed", "'a'#1087'b'#33", "aпb!" },
        TextValueCase { "CodesOnly", "#1055#1088#1080", "При" }, TextValueCase { "HexCode", "#$41", "A" },
        // Either side of the surrogates, beyond the basic plane, and the last code point.
        TextValueCase { "LastBeforeSurrogates", "#55295", "\xED\x9F\xBF" },
        TextValueCase { "FirstAfterSurrogates", "#57344", "\xEE\x80\x80" },
        TextValueCase { "BeyondTheBasicPlane", "#128512", "\xF0\x9F\x98\x80" },
        TextValueCase { "LastCodePoint", "#$10FFFF", "\xF4\x8F\xBF\xBF" },
        TextValueCase { "SurrogatePairAsTwoCodes", "'a'#55357#56832'b'", "a\xF0\x9F\x98\x80"
                                                                         "b" },
        TextValueCase { "Utf8Kept", "'первая семерка'", "первая семерка" },
        TextValueCase { "CommentAfter", "'x' // not part of it", "x" },
        TextValueCase { "SlashesInside", "'a//b'", "a//b" }),
    RowName());

struct NumberValueCase {
    char const* name;
    std::string value;
    std::int32_t number;
};

class NumberValue : public testing::TestWithParam<NumberValueCase> { };

TEST_P(NumberValue, IsDecimalOrDollarHex)
{
    EXPECT_EQ(ParsedValue(GetParam().value).AsInteger(), GetParam().number);
}

// The sign stands before the dollar, so -$10 is minus 16, and hexadecimal digits may be of either
// case. $7FFFFFFF, or 2147483647, is the largest value a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(Forms, NumberValue,
    testing::Values(NumberValueCase { "Decimal", "408", 408 }, NumberValueCase { "Negative", "-64", -64 },
        NumberValueCase { "Plus", "+5", 5 }, NumberValueCase { "HexUpper", "$FF", 255 },
        NumberValueCase { "HexLower", "$ff", 255 }, NumberValueCase { "NegativeHex", "-$10", -16 },
        NumberValueCase { "LargestHex", "$7FFFFFFF", 0x7FFFFFFF },
        NumberValueCase { "Zero", "0", 0 }),
    RowName());

struct SetValueCase {
    char const* name;
    std::string value;
    TPropertyValue::IdentifierSet set;
};

class SetValue : public testing::TestWithParam<SetValueCase> { };

TEST_P(SetValue, ListsItsIdentifiersInOrder)
{
    EXPECT_EQ(ParsedValue(GetParam().value).AsSet(), GetParam().set);
}

// Blanks inside the brackets and around commas do not count. To the parser the names are plain
// identifiers; whether they are font styles is checked when a control's property is set, as in the
// UnknownFontStyle row.
INSTANTIATE_TEST_SUITE_P(Forms, SetValue,
    testing::Values(SetValueCase { "Empty", "[]", {} }, SetValueCase { "EmptyWithSpace", "[ ]", {} },
        SetValueCase { "One", "[fsBold]", { "fsBold" } },
        SetValueCase { "Two", "[fsBold, fsItalic]", { "fsBold", "fsItalic" } },
        SetValueCase { "Spaced", "[ fsItalic ,fsBold ]", { "fsItalic", "fsBold" } }),
    RowName());

TEST(DescriptionValues, IdentifiersBooleansAndBinary)
{
    EXPECT_EQ(ParsedValue("clRed").AsIdentifier(), "clRed");
    EXPECT_TRUE(ParsedValue("True").AsBoolean());
    EXPECT_FALSE(ParsedValue("False").AsBoolean());
    EXPECT_THROW((void)ParsedValue("true").AsBoolean(), EReadError) << "True and False are spelt exactly";

    // Blanks and a line break may stand between digit pairs, pairs may run together, and either
    // case is read, so this makes four bytes.
    TPropertyValue const binary = ParsedValue("{0a 0B\n    ff00}");
    auto const bytes = binary.AsBinary().Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), (std::vector<std::uint8_t> { 0x0A, 0x0B, 0xFF, 0x00 }));
    EXPECT_TRUE(ParsedValue("{}").AsBinary().Empty());
}

TEST(DescriptionComments, RunToTheEndOfTheirLineAnywhereBetweenTokens)
{
    // Comments stand before the object, after its header, ahead of a property, after a number and
    // a quoted text, and on both sides of the end. One taken into a value would change P or Q, and
    // one that swallowed the next line would change the count of properties.
    std::string const text = "// heading\n"
                             "object A: TB // the class\n"
                             "  // a property follows\n"
                             "  P = 1 // one\n"
                             "  Q = 'two' // two\n"
                             "  // the end follows\n"
                             "end // done\n"
                             "// trailing\n";
    auto const node = TDescriptionParser(text, nullptr).Parse();
    EXPECT_EQ(node.name, "A");
    EXPECT_EQ(node.className, "TB");
    ASSERT_EQ(node.properties.size(), 2u);
    EXPECT_EQ(node.properties[0].path, "P");
    EXPECT_EQ(node.properties[0].value.AsInteger(), 1);
    EXPECT_EQ(node.properties[1].path, "Q");
    EXPECT_EQ(node.properties[1].value.AsText(), "two");
}

struct ValueErrorCase {
    char const* name;
    std::string value;
    std::string error;
};

class ValueSyntax : public testing::TestWithParam<ValueErrorCase> { };

TEST_P(ValueSyntax, FailsNamingTheObjectPropertyAndLine)
{
    try {
        (void)ParsedValue(GetParam().value);
        // FAIL notes the failure and returns from the test, so this is reached only when the value
        // was parsed without an exception.
        FAIL() << "no error for " << GetParam().value;
    } catch (EReadError const& error) {
        EXPECT_EQ(std::string(error.what()), "Error reading A.P: " + GetParam().error + " on line 2");
    }
}

// 1114112 is 0x110000, one past the last code point, which the LastCodePoint row accepts. A lone
// surrogate is reported in decimal even when written in hexadecimal, so $DFFF appears as 57343.
// For the pair in the wrong order the first code is named, as 56832 is a second half with no first
// half before it. HugeNumber is refused by the parser itself and so has a line, while 4294967296
// in the NumberOutOfRange row fails only later, without one.
INSTANTIATE_TEST_SUITE_P(Forms, ValueSyntax,
    testing::Values(ValueErrorCase { "Unterminated", "'abc", "Unterminated text" },
        ValueErrorCase { "NoValue", ";", "Value expected" }, ValueErrorCase { "DollarAlone", "$", "Number expected" },
        ValueErrorCase { "HugeNumber", "99999999999999999999", "Number out of range" },
        ValueErrorCase { "CodeTooLarge", "#1114112", "Character code out of range" },
        // Half of a UTF-16 pair, alone, after its own kind, or in the wrong order.
        ValueErrorCase { "FirstSurrogate", "#55296", "Character code 55296 is a lone UTF-16 surrogate" },
        ValueErrorCase { "LastSurrogate", "#$DFFF", "Character code 57343 is a lone UTF-16 surrogate" },
        ValueErrorCase { "HighSurrogateBeforeText", "#55357'x'", "Character code 55357 is a lone UTF-16 surrogate" },
        ValueErrorCase { "TwoHighSurrogates", "#55357#55357", "Character code 55357 is a lone UTF-16 surrogate" },
        ValueErrorCase { "PairInTheWrongOrder", "'a'#56832#55357", "Character code 56832 is a lone UTF-16 surrogate" },
        ValueErrorCase { "BadHex", "{0G}", "Hexadecimal digit pair expected" },
        ValueErrorCase { "SetWithoutComma", "[fsBold fsItalic]", "\",\" expected" },
        ValueErrorCase { "NotAResource", "{picture 'x'}", "\"resource\" or hexadecimal data expected" }),
    RowName());

TEST(DescriptionNesting, IsBoundedSoThatADeepDescriptionFailsCleanly)
{
    std::string text;
    // The objects are opened and not closed, so a parser that took all forty would reach the end
    // of the text and ask for "end" instead. An EReadError alone would therefore prove nothing
    // about the depth, and the reason has to be checked too.
    for (int i = 0; i < 40; ++i)
        text += "object O" + std::to_string(i) + ": TB\n";
    try {
        (void)TDescriptionParser(text, nullptr).Parse();
        FAIL() << "forty nested objects were accepted";
    } catch (EReadError const& error) {
        // The message is searched, not compared whole, which keeps the test free of the exact
        // depth at which the parser gives up.
        EXPECT_NE(std::string(error.what()).find("Objects nested too deeply"), std::string::npos) << error.what();
    }
}

// A window class's accessible texts go to its controls by name, and what a
// press that shows or hides one tells is taken from them by the same name;
// one naming a control the description does not make is a damaged class.
class AccessibleTexts : public testing::Test {
protected:
    // The inner braces go by position: the control, its accessible name, its description, then
    // what is told when it is shown and when it is hidden.
    static TFormClass ClassWithTextsFor(std::string const& component)
    {
        return { "TFixtureForm", {}, {}, { { component, "the name", "the description", "shown", "hidden" } } };
    }

    void Read(std::string const& component)
    {
        // The class named in the text has to match the TFixtureForm of ClassWithTextsFor, or
        // reading fails as in the OtherWindowClass row. Application has to exist by now, since the
        // picture formats are taken from it.
        TFormReader(TClassRegistry::Standard(), &Application->PictureFormats())
            .Read(form, ClassWithTextsFor(component), "object Form1: TFixtureForm\n  object Label1: TLabel\n  end\nend\n", nullptr);
    }

    TForm form;
};

TEST_F(AccessibleTexts, NameDescribeAndTellOfTheControlNamed)
{
    Read("Label1");
    // A null means either that no control has this name or that it is of another class; the
    // assertion then stops the test before label is used.
    auto* label = dynamic_cast<TLabel*>(form.FindControl(QStringLiteral("Label1")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->accessibleName().toStdString(), "the name");
    EXPECT_EQ(label->accessibleDescription().toStdString(), "the description");
    // The notices are built from the class's texts alone, without the form, so the control passed
    // to For is matched to its texts by name.
    VisibilityNotices const notices(ClassWithTextsFor("Label1"));
    EXPECT_EQ(notices.For(*label, true).toStdString(), "shown");
    EXPECT_EQ(notices.For(*label, false).toStdString(), "hidden");
    EXPECT_EQ(notices.For(form, true).toStdString(), "") << "the window itself has nothing to tell";
}

// The description makes only Label1, so Image9 has texts but no control. The error is laid to the
// form, with the same wording as in the MissingControl row, since there is no such component to
// lay it to.
TEST_F(AccessibleTexts, ForAControlNotMadeFailNamingIt)
{
    try {
        Read("Image9");
        FAIL() << "texts for a control the description does not make were taken";
    } catch (EReadError const& error) {
        EXPECT_STREQ(error.what(), "Error reading Form1: Component Image9 is missing");
    }
}

}
