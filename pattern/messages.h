// Messages of the pattern built-ins, with their exact bytes.
#pragma once

#include <string_view>

namespace tv::pmsg {

// Fixed German error texts, held as compile-time views of string literals: they own nothing, need
// no set-up at run time and stay valid for the whole program. Being inline, each is one object
// shared by every source file that includes it.
inline constexpr std::string_view first_param_wrong = "1.Parameter falsch";
// Differs from first_param_wrong only by the blank after the period (19 bytes against 18), so
// merging the two would change what one of them prints.
inline constexpr std::string_view first_param_wrong_blank = "1. Parameter falsch";
inline constexpr std::string_view first_param_type = "1. Parameter falscher Typ";
inline constexpr std::string_view rtab_param = "Falscher Parameter bei rtab";
inline constexpr std::string_view param_count = "Falsche Parameterzahl";
inline constexpr std::string_view char_param_expected = "Zeichen Parameter erwartet";
inline constexpr std::string_view params_wrong = "Falsche Parameter";
inline constexpr std::string_view param_wrong_lower = "falscher Parameter";
inline constexpr std::string_view mat_first = "mat: Falscher 1. Parameter";
inline constexpr std::string_view mat_output = "3 .bzw 4. Parameter bei mat muss pos oder string sein";
inline constexpr std::string_view mat_two_outputs = "Falsche Parameter bei Mat";
inline constexpr std::string_view mat_wrong = "mat falscher Parameter";
// The same words as mat_wrong in another order, so a comparison of the two texts fails.
inline constexpr std::string_view mat_literal = "falscher Parameter mat";
inline constexpr std::string_view matchall_wrong = "matchall: Falscher Parameter";
// Sound behaviour where the built-ins had no message.
inline constexpr std::string_view no_pattern = "Musterwert ohne Muster";
// The 1000 is plain text, not derived from a constant: a changed depth limit has to be repeated
// here and in replace_too_deep.
inline constexpr std::string_view collect_too_deep = "Rekursives match zu tief (mehr als 1000 Stufen)";
inline constexpr std::string_view replace_too_deep = "Rekursive Ersetzung zu tief (mehr als 1000 Stufen)";

}  // namespace tv::pmsg
