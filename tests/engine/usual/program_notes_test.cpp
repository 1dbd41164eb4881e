// SPDX-License-Identifier: MIT
// The notes on the program's notation: where AND and OR read from left to
// right differ from AND before OR, the characters passed over after "=",
// and no note where both readings agree or the program refuses the line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "usual_notation.h"
#include "usual_test_support.h"

namespace kalvorin::test {
namespace {

// Compares the notes that ProgramNotationNotes gives for an equation with the expected texts, in
// order. Shown flattens each note into one string with a letter for its kind, so a single
// comparison covers number, kind, order and wording. The cases form three tables: lines where the
// reading from left to right changes the result, lines with characters passed over after "=", and
// lines that get no note.
struct NoteCase {
    const char* what;
    std::string equation;            // UTF-8, as typed
    std::vector<std::string> notes;  // "L: …" for LeftToRight, "S: …" for SkippedCharacters
};

void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.what; }

std::vector<std::string> Shown(const std::vector<ProgramNote>& notes)
{
    std::vector<std::string> shown;
    for (const ProgramNote& note : notes)
        shown.push_back((note.kind == ProgramNoteKind::LeftToRight ? "L: " : "S: ") + Utf8(note.text));
    return shown;
}

class ProgramNotesTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ProgramNotesTest, GivesTheNotes)
{
    EXPECT_EQ(Shown(ProgramNotationNotes(Utf16(GetParam().equation))), GetParam().notes);
}

// With a=1, b=0, c=0 the equation a+b.c gives (1+0).0 = 0 from left to right but 1+(0.0) = 1 in
// the usual reading, hence a note. One note is given even where several places differ: the full
// adder sum names its first place, up to the AND that parts the readings. In a+b.[c+d.e] the
// bracket's own place is named, as it is complete before the outer one. An operator with nothing
// before it is written out with 0 as its left operand.
INSTANTIATE_TEST_SUITE_P(
    LeftToRight, ProgramNotesTest,
    ::testing::Values(
        NoteCase{"or_then_and",
                 "X=a+b.c",
                 {"L: lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce serait a+(b.c)"}},
        NoteCase{"as_typed_with_blanks_capitals_and_star",
                 "x = A + B * C",
                 {"L: lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce serait a+(b.c)"}},
        NoteCase{
            "full_adder_sum_first_place",
            "S=/a./b.c+/a.b./c+a./b./c+a.b.c",
            {"L: lue de gauche à droite, /a./b.c+/a.b vaut ((/a./b.c)+/a).b ; en notation usuelle ce serait "
             "(/a./b.c)+(/a.b)"}},
        NoteCase{"absorption",
                 "X=a+a.b",
                 {"L: lue de gauche à droite, a+a.b vaut (a+a).b ; en notation usuelle ce serait a+(a.b)"}},
        NoteCase{"inside_a_bracket",
                 "X=(a+b.c).d",
                 {"L: lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce serait a+(b.c)"}},
        NoteCase{"inner_group_ends_first",
                 "X=a+b.[c+d.e]",
                 {"L: lue de gauche à droite, c+d.e vaut (c+d).e ; en notation usuelle ce serait c+(d.e)"}},
        NoteCase{
            "outer_place_with_a_group_in_it",
            "X=a+(b).c",
            {"L: lue de gauche à droite, a+(b).c vaut (a+(b)).c ; en notation usuelle ce serait a+((b).c)"}},
        NoteCase{
            "group_opening_with_an_operator",
            "X=+a+b.c",
            {"L: lue de gauche à droite, +a+b.c vaut (0+a+b).c ; en notation usuelle ce serait 0+a+(b.c)"}}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.what); });

// The equation quoted at the end is what remains after the skipped characters: X=~(a.b) is read as
// X=(a.b), so the negation has no effect. Two or more characters take the plural wording. Where
// both kinds apply, the note on the reading order comes first.
INSTANTIATE_TEST_SUITE_P(
    Skipped, ProgramNotesTest,
    ::testing::Values(
        NoteCase{"tilde_before_a_bracket",
                 "X=~(a.b)",
                 {"S: le caractère « ~ » juste après « = » n'est pas lu : l'équation se lit X=(a.b)"}},
        NoteCase{"several_characters",
                 "X=#¬a",
                 {"S: les caractères « #¬ » juste après « = » ne sont pas lus : l'équation se lit X=a"}},
        NoteCase{"second_equals",
                 "X==a",
                 {"S: le caractère « = » juste après « = » n'est pas lu : l'équation se lit X=a"}},
        NoteCase{"both_notes",
                 "X=~a+b.c",
                 {"L: lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce serait a+(b.c)",
                  "S: le caractère « ~ » juste après « = » n'est pas lu : l'équation se lit X=a+b.c"}}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.what); });

// What counts is the value, not the form: (a+b).a and a+(b.a) both equal a, and the +1 in a+b.c+1
// makes both readings 1. In .a+b the missing operand is 0, so both give b. The last case does
// differ, at a=1 with the rest 0, but its ten variables are more than the eight a run can hold, so
// it gets no note.
INSTANTIATE_TEST_SUITE_P(
    None, ProgramNotesTest,
    ::testing::Values(
        NoteCase{"and_then_or", "X=a.b+c", {}}, NoteCase{"readings_that_part_in_form_only", "X=a+b.a", {}},
        NoteCase{"bracketed_as_the_help_says", "X=(a+/b).(/a+b)", {}},
        NoteCase{"one_operator_kind", "X=a+b+c", {}},
        NoteCase{"parts_where_the_whole_agrees", "X=a+b.c+1", {}},
        NoteCase{"operator_first_that_agrees", "X=.a+b", {}}, NoteCase{"nothing_after_equals", "X=", {}},
        NoteCase{"syntax_fault", "X=a+", {}}, NoteCase{"no_result_name", "=a+b.c", {}},
        NoteCase{"longer_than_sixty", "X=a+b.c+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)+(a)", {}},
        NoteCase{"more_than_eight_variables", "X=a+b.c+d+e+f+g+h+i+j", {}}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kalvorin::test
