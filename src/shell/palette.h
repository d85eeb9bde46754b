/*
 * Holds the application's colours as hex string constants, one per hue and shade, plus a table
 * that lists the same shades under text names. Screens and engine code read the constants
 * directly, and the table serves lookups by name. Each constant is an `inline constexpr` pointer
 * to a string literal. Every file that includes the header therefore shares one definition, usable
 * in constant expressions, and the text stays valid for the whole run.
 */
#pragma once

// The colour palette every screen draws from: each hue in shades from 50 (lightest) to 900
// (darkest). Screens use the theme's roles (shell/ui/theme.h) where one fits and a shade by name
// otherwise; engine code that carries a colour as data (section colours, board card tones,
// highlighter colours) takes it from here too, so one place holds them all.

namespace lekhora::shell::palette {

// White has no shade number. It is the only entry in the table whose name is a bare word, "white".
inline constexpr const char* kWhite = "#ffffff";

// Slate is the neutral family; its constants run from 50 to 700 and then 900. As in every family,
// only the listed shades exist, so a name like slate800 has neither a constant nor a row in
// kNamedColours.
inline constexpr const char* kSlate50 = "#f8fafc";
inline constexpr const char* kSlate100 = "#f1f5f9";
inline constexpr const char* kSlate200 = "#e2e8f0";
inline constexpr const char* kSlate300 = "#cbd5e1";
inline constexpr const char* kSlate400 = "#94a3b8";
inline constexpr const char* kSlate500 = "#64748b";
inline constexpr const char* kSlate600 = "#475569";
inline constexpr const char* kSlate700 = "#334155";
inline constexpr const char* kSlate900 = "#0f172a";

// Red keeps 50, 100 and 300 through 800, so there is no red200 or red400 to pick.
inline constexpr const char* kRed50 = "#fef2f2";
inline constexpr const char* kRed100 = "#fee2e2";
inline constexpr const char* kRed300 = "#fca5a5";
inline constexpr const char* kRed500 = "#ef4444";
inline constexpr const char* kRed600 = "#dc2626";
inline constexpr const char* kRed700 = "#b91c1c";
inline constexpr const char* kRed800 = "#991b1b";

// Orange 600, 50, 200 and 800 are the Exam section's accent, soft, border and ink colours in
// section.cpp.
inline constexpr const char* kOrange50 = "#fff7ed";
inline constexpr const char* kOrange100 = "#ffedd5";
inline constexpr const char* kOrange200 = "#fed7aa";
inline constexpr const char* kOrange300 = "#fdba74";
inline constexpr const char* kOrange400 = "#fb923c";
inline constexpr const char* kOrange600 = "#ea580c";
inline constexpr const char* kOrange700 = "#c2410c";
inline constexpr const char* kOrange800 = "#9a3412";

inline constexpr const char* kAmber50 = "#fffbeb";
inline constexpr const char* kAmber100 = "#fef3c7";
inline constexpr const char* kAmber200 = "#fde68a";
inline constexpr const char* kAmber300 = "#fcd34d";
inline constexpr const char* kAmber600 = "#d97706";
inline constexpr const char* kAmber700 = "#b45309";
inline constexpr const char* kAmber800 = "#92400e";
inline constexpr const char* kAmber900 = "#78350f";

inline constexpr const char* kYellow100 = "#fef9c3";
inline constexpr const char* kYellow300 = "#fde047";
inline constexpr const char* kYellow400 = "#facc15";

inline constexpr const char* kLime600 = "#65a30d";
inline constexpr const char* kLime800 = "#3f6212";

// Green 600, 50, 200 and 800 are the Efficiency section's four colours.
inline constexpr const char* kGreen50 = "#f0fdf4";
inline constexpr const char* kGreen100 = "#dcfce7";
inline constexpr const char* kGreen200 = "#bbf7d0";
inline constexpr const char* kGreen300 = "#86efac";
inline constexpr const char* kGreen400 = "#4ade80";
inline constexpr const char* kGreen600 = "#16a34a";
inline constexpr const char* kGreen700 = "#15803d";
inline constexpr const char* kGreen800 = "#166534";

inline constexpr const char* kEmerald50 = "#ecfdf5";
inline constexpr const char* kEmerald300 = "#6ee7b7";
inline constexpr const char* kEmerald600 = "#059669";
inline constexpr const char* kEmerald700 = "#047857";
inline constexpr const char* kEmerald800 = "#065f46";
inline constexpr const char* kEmerald900 = "#064e3b";

// Teal 600, 50, 200 and 800 colour the Stenography section.
inline constexpr const char* kTeal50 = "#f0fdfa";
inline constexpr const char* kTeal200 = "#99f6e4";
inline constexpr const char* kTeal400 = "#2dd4bf";
inline constexpr const char* kTeal600 = "#0d9488";
inline constexpr const char* kTeal800 = "#115e59";

inline constexpr const char* kCyan600 = "#0891b2";
inline constexpr const char* kCyan800 = "#155e75";

inline constexpr const char* kSky100 = "#e0f2fe";
inline constexpr const char* kSky400 = "#38bdf8";

// Blue 600, 50, 200 and 800 colour the Quick Practice section.
inline constexpr const char* kBlue50 = "#eff6ff";
inline constexpr const char* kBlue200 = "#bfdbfe";
inline constexpr const char* kBlue300 = "#93c5fd";
inline constexpr const char* kBlue500 = "#3b82f6";
inline constexpr const char* kBlue600 = "#2563eb";
inline constexpr const char* kBlue700 = "#1d4ed8";
inline constexpr const char* kBlue800 = "#1e40af";

// Indigo 600, 50, 200 and 800 colour Home. Home is also what sectionOf returns for any address it
// does not recognise, so these are the header's fallback colours.
inline constexpr const char* kIndigo50 = "#eef2ff";
inline constexpr const char* kIndigo200 = "#c7d2fe";
inline constexpr const char* kIndigo600 = "#4f46e5";
inline constexpr const char* kIndigo800 = "#3730a3";

// Violet 600, 50, 200 and 800 colour the Learn Typing section.
inline constexpr const char* kViolet50 = "#f5f3ff";
inline constexpr const char* kViolet100 = "#ede9fe";
inline constexpr const char* kViolet200 = "#ddd6fe";
inline constexpr const char* kViolet600 = "#7c3aed";
inline constexpr const char* kViolet800 = "#5b21b6";

inline constexpr const char* kPurple50 = "#faf5ff";
inline constexpr const char* kPurple300 = "#d8b4fe";
inline constexpr const char* kPurple400 = "#c084fc";
inline constexpr const char* kPurple700 = "#7e22ce";

inline constexpr const char* kFuchsia600 = "#c026d3";
inline constexpr const char* kFuchsia800 = "#86198f";

inline constexpr const char* kPink400 = "#f472b6";
inline constexpr const char* kPink600 = "#db2777";
inline constexpr const char* kPink800 = "#9d174d";

// Rose 600, 50, 200 and 800 colour the My Results section.
inline constexpr const char* kRose50 = "#fff1f2";
inline constexpr const char* kRose200 = "#fecdd3";
inline constexpr const char* kRose300 = "#fda4af";
inline constexpr const char* kRose600 = "#e11d48";
inline constexpr const char* kRose700 = "#be123c";
inline constexpr const char* kRose800 = "#9f1239";

// Every shade by its name ("white", "slate50" … "rose800"), for the theme's style-sheet tokens.
struct NamedColour {
    // The lowercase family name followed directly by the shade number, with no separator, e.g.
    // "amber300".
    const char* name;
    // Points at the same literal as the matching constant above, so a colour found by name and the
    // same colour used by constant always agree.
    const char* hex;
};
// The length comes from the initialiser. The table holds 92 rows, listing each constant above
// exactly once and in declaration order. A new constant needs its own row here as well, or it
// cannot be reached by name.
inline constexpr NamedColour kNamedColours[] = {
    {"white", kWhite},
    {"slate50", kSlate50}, {"slate100", kSlate100}, {"slate200", kSlate200}, {"slate300", kSlate300}, {"slate400", kSlate400}, {"slate500", kSlate500}, {"slate600", kSlate600}, {"slate700", kSlate700}, {"slate900", kSlate900},
    {"red50", kRed50}, {"red100", kRed100}, {"red300", kRed300}, {"red500", kRed500}, {"red600", kRed600}, {"red700", kRed700}, {"red800", kRed800},
    {"orange50", kOrange50}, {"orange100", kOrange100}, {"orange200", kOrange200}, {"orange300", kOrange300}, {"orange400", kOrange400}, {"orange600", kOrange600}, {"orange700", kOrange700}, {"orange800", kOrange800},
    {"amber50", kAmber50}, {"amber100", kAmber100}, {"amber200", kAmber200}, {"amber300", kAmber300}, {"amber600", kAmber600}, {"amber700", kAmber700}, {"amber800", kAmber800}, {"amber900", kAmber900},
    {"yellow100", kYellow100}, {"yellow300", kYellow300}, {"yellow400", kYellow400},
    {"lime600", kLime600}, {"lime800", kLime800},
    {"green50", kGreen50}, {"green100", kGreen100}, {"green200", kGreen200}, {"green300", kGreen300}, {"green400", kGreen400}, {"green600", kGreen600}, {"green700", kGreen700}, {"green800", kGreen800},
    {"emerald50", kEmerald50}, {"emerald300", kEmerald300}, {"emerald600", kEmerald600}, {"emerald700", kEmerald700}, {"emerald800", kEmerald800}, {"emerald900", kEmerald900},
    {"teal50", kTeal50}, {"teal200", kTeal200}, {"teal400", kTeal400}, {"teal600", kTeal600}, {"teal800", kTeal800},
    {"cyan600", kCyan600}, {"cyan800", kCyan800},
    {"sky100", kSky100}, {"sky400", kSky400},
    {"blue50", kBlue50}, {"blue200", kBlue200}, {"blue300", kBlue300}, {"blue500", kBlue500}, {"blue600", kBlue600}, {"blue700", kBlue700}, {"blue800", kBlue800},
    {"indigo50", kIndigo50}, {"indigo200", kIndigo200}, {"indigo600", kIndigo600}, {"indigo800", kIndigo800},
    {"violet50", kViolet50}, {"violet100", kViolet100}, {"violet200", kViolet200}, {"violet600", kViolet600}, {"violet800", kViolet800},
    {"purple50", kPurple50}, {"purple300", kPurple300}, {"purple400", kPurple400}, {"purple700", kPurple700},
    {"fuchsia600", kFuchsia600}, {"fuchsia800", kFuchsia800},
    {"pink400", kPink400}, {"pink600", kPink600}, {"pink800", kPink800},
    {"rose50", kRose50}, {"rose200", kRose200}, {"rose300", kRose300}, {"rose600", kRose600}, {"rose700", kRose700}, {"rose800", kRose800},
};

} // namespace lekhora::shell::palette
