#pragma once

// Options shared by the comparison and scoring commands: the two texts, the scoring profile and
// JSON values given as a file or inline.

#include "typing/scoringprofile.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace lekhora::cli {

// The error of reading the options, on stderr, with its exit code: kExitUsage when the command
// line itself is wrong (an unknown option, a missing one, a value outside its choices),
// kExitRefused when what it names was refused (an unreadable file, an unknown test).
int failOptions(const QString& error);

// Fails with a message naming the first option that is not in `known` (each without "--").
bool checkOptions(const QStringList& args, const QStringList& known, QString& error);

// Reads the UTF-8 text file named by the option `--name` ("-" for standard input). A leading
// byte-order mark is the file's, not the text's, and is dropped; everything else is kept as it is.
bool readTextOption(const QStringList& args, const QString& name, QString& text, QString& error);

// A JSON value given by the option: inline when it starts with "{" or "[", otherwise a file.
bool readJsonOption(const QStringList& args, const QString& name, nlohmann::ordered_json& value,
                    QString& error);

// `--profile FILE`: a Scoring profile object; the default profile without the option. Members
// that cannot be used are an error here, since a mistyped profile would score silently wrong.
bool readProfileOption(const QStringList& args, typing::ScoringProfile& profile, QString& error);

// A number option of at least 0, read the same way on every machine; `value` is left as it is
// when the option is absent.
bool readNumberOption(const QStringList& args, const QString& name, double& value, QString& error);

// A whole-number option from 0 to `most`; `value` is left as it is when the option is absent.
bool readWholeNumberOption(const QStringList& args, const QString& name, double most, int& value, QString& error);

} // namespace lekhora::cli
