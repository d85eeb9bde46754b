#pragma once

// A dictation paced in words per minute. The passage is cut into phrases — at punctuation and
// after a few words, as a person dictating would — and each phrase is spoken at a voice speed
// with a pause after it, so that the whole passage, from its first word to its last, takes
// words ÷ WPM minutes.
//
// How fast a voice really speaks differs by voice, language and engine, so the plan starts from
// an assumed voice speed (letters a second at rate 1) and `DictationPacer` corrects it as the
// dictation goes: after every phrase it measures on the monotonic clock how long the phrase
// took, learns the voice's real speed, and fits the rate and the pauses of the rest to the time
// that is left.

#include <QList>
#include <QString>

namespace lekhora::steno {

inline constexpr int kMinDictationWpm = 40;
inline constexpr int kMaxDictationWpm = 160;
inline constexpr int kDictationWpmStep = 10;

// The words-a-minute choices offered for a dictation: 40 to 160 in steps of 10, plus `extra`
// (the test's own speed) in its place when it is not one of them (ignored when not positive or
// beyond 300).
QList<int> dictationSpeedChoices(int extra = 0);
// `wpm` when it is a sensible dictation speed (1 to 300), otherwise the nearest choice.
int sanitisedDictationWpm(double wpm);

struct DictationPhrase {
    QString text;             // the phrase's words as written, joined by single spaces
    int firstWord = 0;        // index of its first word in the passage
    int words = 0;
    int letters = 0;          // letters, digits and marks: what takes time to say
    double pauseWeight = 1;   // how long the pause after it is, relative to others (0 for the last)
    // Planned with the assumed voice speed:
    double startSeconds = 0;  // from the start of the dictation
    double speakSeconds = 0;
    double pauseSeconds = 0;  // silence after it
};

struct DictationPlan {
    QList<DictationPhrase> phrases;
    int words = 0;
    int wpm = 0;
    double rate = 1;              // the voice's rate factor (1 = its normal pace)
    double plannedSeconds = 0;    // words ÷ WPM minutes, in seconds
    // False when even the fastest rate with the shortest pauses cannot keep up with the speed
    // (the dictation then runs as fast as it can and takes longer).
    bool reachable = true;
};

// The voice model of the plan and its corrections.
struct VoicePace {
    static constexpr double kMinRate = 0.55;
    static constexpr double kMaxRate = 2.0;
    // The share of each phrase's time that is speech; the rest is the pause after it.
    static constexpr double kSpeechShare = 0.8;
    // The shortest pause between two phrases.
    static constexpr double kMinPauseSeconds = 0.12;
    // Letters a second at rate 1 before anything was measured (a typical voice at about 170
    // words a minute).
    static constexpr double kAssumedLettersPerSecond = 13.0;

    double lettersPerSecond = kAssumedLettersPerSecond;
};

// Phrases of a passage: a phrase ends after a word that ends in punctuation, or once it has
// `maxWords` words (going on to a punctuation mark at most two words further).
QList<DictationPhrase> splitIntoPhrases(const QString& passage, int maxWords = 6);

// The plan of a passage at `wpm` words a minute for a voice of the given pace.
DictationPlan planDictation(const QString& passage, int wpm, const VoicePace& voice = {});

// The rate and the whole pause time for phrases [from, end) that have `seconds` left, at the
// voice's pace: speech takes the speech share of the time when the rate allows, else the rate
// is moved (within its limits) so that the pauses keep at least their shortest length.
struct PaceFit {
    double rate = 1;
    double speechSeconds = 0;
    double pauseSeconds = 0;
    bool reachable = true;
};
PaceFit fitPace(const QList<DictationPhrase>& phrases, int from, double seconds, const VoicePace& voice);

// Words a minute: `words` in `seconds` (0 when no time has passed).
double wordsPerMinute(int words, double seconds);

} // namespace lekhora::steno
