// The word tables passengers' lines are made of.
#pragma once
#include <array>
#include <string_view>

namespace dialogue {

// Indexed by quadrantOf, so the order is fixed: row 1 is the high-x, low-y district and row 2 the
// low-x, high-y one. Each name includes its article, because the sentences add only "to " or "at
// ".
inline constexpr std::array<std::string_view, 4> districtNames = {
    "the old town", "the shopping district", "the suburbs", "the mixed zone"};

// Used as the opening word of greeting forms 0 to 2 and 10, with the exclamation mark added there.
// A ninth word would never be drawn until the pick of 8 in composeLines is raised too.
inline constexpr std::array<std::string_view, 8> greetingWords = {
    "howdy", "taxi", "hello", "hi", "dude", "hey", "quick", "go"};

inline constexpr std::array<std::string_view, 12> occasions = {"a meeting",
                                                               "a party",
                                                               "an appointment",
                                                               "a sale",
                                                               "a bar mitzvah",
                                                               "a convention",
                                                               "a gathering",
                                                               "a concert",
                                                               "a wake",
                                                               "an interview",
                                                               "an intervention",
                                                               "nothing"};

inline constexpr std::array<std::string_view, 12> items = {"bunch of bricks",
                                                           "cat",
                                                           "dog",
                                                           "suspicious bag",
                                                           "cardboard box",
                                                           "cd collection",
                                                           "mattress",
                                                           "catnip contraband",
                                                           "streaming pc",
                                                           "tube tv",
                                                           "wool blanket",
                                                           "murder weapon"};

// These close a sentence that adds its own full stop, which is why "a.s.a.p" lacks the last one.
inline constexpr std::array<std::string_view, 5> urgencies = {"at once", "stat", "pronto", "a.s.a.p", "now"};

// Complete lines with their punctuation, copied unchanged into the spot. Types 2, 4, 7 and 10
// replace them with their own.
inline constexpr std::array<std::string_view, 12> collisionLines = {"watch it, buddy!",
                                                                    "look out, weirdo!",
                                                                    "yikes!",
                                                                    "i don't want to die!",
                                                                    "who taught you how to drive?",
                                                                    "where did you get your license?",
                                                                    "you're not very good at this, huh?",
                                                                    "what's your problem?",
                                                                    "oof!",
                                                                    "watch the road!",
                                                                    "what was that?",
                                                                    "take it easy!"};

// Eleven rows, one fewer than the collision lines, and drawn with a matching pick of 11. Types 4,
// 7 and 10 say something else.
inline constexpr std::array<std::string_view, 11> goodbyes = {"goodnight!",
                                                              "thank you!",
                                                              "this is it!",
                                                              "see ya!",
                                                              "goodbye.",
                                                              "this is where you leave me.",
                                                              "can we do this again soon?",
                                                              "take care!",
                                                              "better late than never!",
                                                              "i'm outta here!",
                                                              "igottago!"};

// Types 2, 4, 7 and 9 replace these after the draw, which still takes place and so keeps the later
// draws in step.
inline constexpr std::array<std::string_view, 4> tooSlowLines = {
    "hurry up!", "can you go faster?", "faster, please!", "step on it!"};

// Type 7 is the only one with its own line instead of these.
inline constexpr std::array<std::string_view, 4> tooFastLines = {
    "hey, slow down!", "you're way too fast!", "i'm gonna be sick!", "you drive like a maniac!"};

// Counts the cases 0 to 9 of composedGreeting plus its default. A new form needs both a case there
// and a higher count here; with the count alone, the extra number would just repeat the default
// greeting.
inline constexpr int greetingForms = 11;

// For type 10 these stand in for the common collision lines. Its picks of 4 are literals, so a
// longer table needs them changed as well.
inline constexpr std::array<std::string_view, 4> parcelCollisionLines = {
    "you broke the thing!", "you damaged your parcel!", "it's broken, you klutz!", "now you broke it."};

// Said by type 10 in place of the common goodbyes.
inline constexpr std::array<std::string_view, 4> parcelGoodbyes = {
    "delivered!", "thank you!", "safe and sound!", "nice job!"};

} // namespace dialogue
