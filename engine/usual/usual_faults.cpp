// SPDX-License-Identifier: MIT
#include "usual_faults_p.h"

#include <array>
#include <utility>

namespace kalvorin::usual {

namespace {

// Every reason the usual notation gives, in one place; those of the
// program's notation follow.
constexpr std::array<std::pair<UsualFault, std::u16string_view>, 37> Reasons{{
    {UsualFault::None, u""},
    {UsualFault::TooLong, u"L'entrée dépasse 4096 caractères."},
    {UsualFault::NoEquation, u"Aucune équation : il en faut au moins une, par exemple S = a + b."},
    {UsualFault::UnknownCharacter, u"Caractère inconnu : « %1 »."},
    {UsualFault::OutputNameExpected,
     u"Une équation commence par le nom de sa sortie : une lettre, puis des lettres, des chiffres ou « _ »."},
    {UsualFault::EqualsExpected, u"Il manque « = » après « %1 »."},
    {UsualFault::DeclaredNameExpected,
     u"Il manque un nom d'entrée dans la déclaration : une lettre, puis des lettres, des chiffres ou « _ »."},
    {UsualFault::DeclarationUnclosed, u"La déclaration des entrées n'est pas fermée par « ) »."},
    {UsualFault::DeclarationCharacter,
     u"« %1 » n'a pas sa place dans une déclaration : des noms d'entrées séparés par « , »."},
    {UsualFault::DeclaredTwice, u"L'entrée « %1 » est déclarée deux fois."},
    {UsualFault::DeclarationDiffers,
     u"Cette déclaration diffère de la première, %1 : elles doivent être identiques."},
    {UsualFault::TooManyInputs, u"Trop d'entrées : « %1 » serait la 9e (8 au plus)."},
    {UsualFault::TooManyOutputs, u"Trop de sorties : « %1 » serait la 65e (64 au plus)."},
    {UsualFault::OutputTwice, u"La sortie « %1 » est définie deux fois."},
    {UsualFault::OutputIsInput, u"La sortie « %1 » porte le nom d'une entrée."},
    {UsualFault::EmptyRightSide, u"Il manque l'expression après « = »."},
    {UsualFault::SecondEquals, u"Un seul « = » par équation."},
    {UsualFault::OperandExpected, u"Il manque un opérande après « %1 »."},
    {UsualFault::OperandBefore, u"Il manque un opérande avant « %1 »."},
    {UsualFault::EmptyBrackets, u"Rien entre « %1 » et « %2 »."},
    {UsualFault::UnopenedBracket, u"« %1 » ne ferme rien."},
    {UsualFault::WrongClosingBracket, u"« %1 » ferme un « %2 »."},
    {UsualFault::UnclosedBracket, u"Le « %1 » de la position %2 n'est pas fermé."},
    {UsualFault::PostfixWithoutOperand, u"« ' » ne suit aucun opérande."},
    {UsualFault::NotAConstant, u"« %1 » n'est pas une constante : seuls 0 et 1 le sont."},
    {UsualFault::UndeclaredNameShape,
     u"« %1 » : sans déclaration, une entrée est une lettre suivie ou non de chiffres ; déclarez les "
     u"entrées, par exemple S(%1) = …"},
    {UsualFault::UndeclaredName, u"« %1 » n'est pas une entrée déclarée (%2)."},
    {UsualFault::RunDoesNotSplit, u"« %1 » ne se découpe pas en entrées déclarées (%2)."},
    {UsualFault::OutOfPlace, u"« %1 » n'a pas sa place dans une expression."},
    {UsualFault::ListNeedsDeclaration,
     u"Une liste de lignes demande la déclaration des entrées, par exemple S(a, b, c) = m(1, 2)."},
    {UsualFault::RowNumberExpected, u"Il manque un numéro de ligne."},
    {UsualFault::RowOutOfRange, u"La ligne %1 n'existe pas : la table va de 0 à %2."},
    {UsualFault::RowTwice, u"La ligne %1 est déjà dans une liste."},
    {UsualFault::RangeReversed,
     u"L'intervalle %1 va à l'envers : le premier numéro doit être le plus petit."},
    {UsualFault::ListCharacter,
     u"« %1 » n'a pas sa place dans une liste de lignes : des numéros, « - » et « , »."},
    {UsualFault::ListUnclosed, u"La liste de lignes n'est pas fermée par « ) »."},
    {UsualFault::AfterList, u"Après une liste de lignes ne peut venir que « + d(…) » ou « + x(…) »."},
}};

// The reasons of the program's notation, in the order of ProgramFault.
constexpr std::array<std::u16string_view, 8> ProgramReasons{
    u"Le nom du résultat doit commencer par une lettre.",
    u"« %1 » ne ferme rien.",
    u"Le « %1 » de la position %2 n'est pas fermé.",
    u"Caractère inconnu : « %1 ».",
    u"Il manque un opérateur avant « %1 » : « . » pour ET, « + » pour OU.",
    u"Deux négations de suite : écrivez la seconde entre parenthèses, /(/a).",
    u"Il manque un opérande après « %1 ».",
    u"Le résultat « %1 » ne peut pas être aussi une variable.",
};
// Only the number of texts is tested. ProgramFaultReason uses the kind as an index, so their order
// has to be kept by hand, and a kind added after ResultIsVariable must take its place in this
// test.
static_assert(static_cast<std::size_t>(ProgramFault::ResultIsVariable) + 1 == ProgramReasons.size(),
              "every fault of the program's notation has a reason");

// The text with "%1" and "%2" replaced.
std::u16string Filled(std::u16string_view text, std::u16string_view first, std::u16string_view second)
{
    std::u16string reason;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only %1 and %2 are replaced; another "%", or one that ends the text, is copied as it is.
        // The length test keeps text[i + 1] inside the text.
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            // The pieces go straight into the result and are not scanned again, so a "%1" within
            // one of them stays as typed. A mark may occur more than once, as in the reason for
            // UndeclaredNameShape, and is filled each time.
            reason += text[i + 1] == u'1' ? first : second;
            // Skips the digit of the mark too, which would otherwise be copied after the piece.
            ++i;
        } else {
            reason += text[i];
        }
    }
    return reason;
}

// Runs at compile time, in the assertion below. The pair at index i must carry the kind whose
// value is i, since FaultReason finds a reason by position and not by search.
constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < Reasons.size(); ++i)
        if (static_cast<std::size_t>(Reasons[i].first) != i) return false;
    return true;
}
// Two swapped pairs fail here. So does a missing one: the array has a fixed size of 37, so the
// place left at its end is filled with kind 0, which does not match its index.
static_assert(InEnumOrder(), "one reason per fault kind, in the order of UsualFault");
// AfterList stands for the last kind. One added behind it needs its name here, or the test goes on
// passing without a reason for it.
static_assert(static_cast<std::size_t>(UsualFault::AfterList) + 1 == Reasons.size(),
              "every fault kind has a reason");

}  // namespace

std::u16string FaultReason(UsualFault kind, std::u16string_view first, std::u16string_view second)
{
    // RowOutOfRange with "9" and "7" gives « La ligne 9 n'existe pas : la table va de 0 à 7. » A
    // text without marks ignores both pieces, and None gives an empty string. The result is a
    // string of its own, so the views need to last only for the call.
    return Filled(Reasons[static_cast<std::size_t>(kind)].second, first, second);
}

std::u16string ProgramFaultReason(ProgramFault kind, std::u16string_view first, std::u16string_view second)
{
    return Filled(ProgramReasons[static_cast<std::size_t>(kind)], first, second);
}

std::u16string Decimal(std::uint32_t number)
{
    std::u16string digits;
    // The body runs once even for 0, which gives "0" rather than an empty text. The digits come
    // lowest first and go in at the front: 255 builds 5, 55, 255.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

}  // namespace kalvorin::usual
