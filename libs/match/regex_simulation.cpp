// Each token that consumes a character, together with the quantifier after it, is one position,
// and each alternative ends in an accepting position; a thread at a position is about to match
// that position's token. The dialect has no groups, so a thread never needs more than its
// position, and all threads at one position behave alike: the set of occupied positions fits in
// one machine word and one text character moves it on with a few word operations.
//
// A counted repeat keeps, besides its position, the steps at which threads reached it. All of
// them see the same characters, so their counts grow together and one refused character ends
// them all; a thread may leave when its count lies in [min, max]. The steps sit in a ring of
// bits, and a running total of those whose count is in that interval answers whether any may
// leave, so each character costs a constant amount per repeat.
//
// Two answers of the backtracking search depend on malformed text, and the search reads the
// text once up front to honour them:
// - It ends at the first malformed character, and an unanchored alternative that meets it
//   ends the whole search, so only the alternatives up to the first unanchored one count.
// - A star or plus first takes the longest run of its token; when that run ends on a malformed
//   character the whole attempt fails. Only the run just before the first malformed character
//   can end there, so such a loop may not consume from that run's start on.
#include "libs/match/regex_simulation.h"

#include "libs/match/token_match.h"
#include "libs/match/utf8_char.h"

namespace nuvex {

namespace {

using vorn::AsciiMembers;
using vorn::Token;
using vorn::TokenKind;
using Text = const unsigned char*;
using Bits = std::uint64_t;
using Step = std::int64_t;

// Every position but the last accepting one uses up at least one token slot.
constexpr int kMaxPositions = vorn::kTokenSlots;
// A repeat uses two tokens: its operand and itself.
constexpr int kMaxRepeats = vorn::kMaxTokens / 2;
// Room for every count from 0 to 65535. The oldest entry a repeat reads is max + 1 steps old,
// which for the largest max is the slot of the current step; it is read before it is written.
constexpr int kRingWords = 65536 / 64;

std::uint64_t g_rings[kMaxRepeats][kRingWords];

constexpr Bits Bit(int position) { return Bits{1} << position; }

inline int LowestPosition(Bits bits) { return __builtin_ctzll(bits); }

struct Repeat {
    int position;
    Step first_exit;  // the fewest steps after which an entry may leave; 0 leaves at once
    Step max;
    bool started;     // whether a thread has reached it yet; its ring is written from then on
    Step killed;      // the last step whose character the operand refused
    Step last_entry;  // the last step at which a thread reached it
    Step leavable;    // entries still standing whose count lies in [first_exit, max]
    std::uint64_t* ring;
};

struct Machine {
    Bits next = 0;  // on a matching character, a thread moves to the position after
    Bits self = 0;  // on a matching character, a thread stays (star and plus)
    Bits eps = 0;   // a thread also stands at the position after without consuming
    Bits accept = 0;
    Bits dollar = 0;        // a final end anchor: accepting at the end of the text
    Bits starts = 0;        // first positions of unanchored alternatives, entered at every step
    Bits first_starts = 0;  // of anchored ones, entered at the first step only
    Bits consumers = 0;
    Bits through_first_unanchored = ~Bits{0};
    const Token* tokens[kMaxPositions];
    AsciiMembers ascii[kMaxPositions];
    Repeat repeats[kMaxRepeats];
    int repeat_count = 0;
    int loops[kMaxPositions];  // positions of star and plus
    int loop_count = 0;
};

bool IsStop(const Token& token) { return vorn::EndsAlternative(token.kind); }

void AddRepeat(Machine& m, int position, const Token& quantifier) {
    Repeat& r = m.repeats[m.repeat_count];
    r.position = position;
    r.first_exit = quantifier.min == 0 ? 1 : quantifier.min;
    r.max = quantifier.max;
    r.started = false;
    r.killed = -1;
    r.last_entry = -1;
    r.leavable = 0;
    r.ring = g_rings[m.repeat_count];
    ++m.repeat_count;
}

// Adds the position for the token at t and returns the token after it and its quantifier.
const Token* AddPosition(Machine& m, const Token* t, int position) {
    const Token& current = t[0];
    const Token& quantifier = t[1];
    const Bits bit = Bit(position);
    if (!vorn::ConsumesCharacter(current.kind)) {
        // Anchors: ^ inside an alternative and $ before its end match nowhere.
        if (current.kind == TokenKind::EndAnchor && IsStop(quantifier)) m.dollar |= bit;
        return t + 1;
    }
    if (quantifier.kind == TokenKind::Repeat && quantifier.max == 0) {
        m.eps |= bit;  // no repetition at all: the token is never looked at
        return t + 2;
    }
    m.consumers |= bit;
    m.tokens[position] = &current;
    m.ascii[position] = vorn::AsciiMaskOf(current);
    switch (quantifier.kind) {
        case TokenKind::Optional:
            m.next |= bit;
            m.eps |= bit;
            return t + 2;
        case TokenKind::Star:
        case TokenKind::Plus:
            m.self |= bit;
            if (quantifier.kind == TokenKind::Star)
                m.eps |= bit;
            else
                m.next |= bit;
            m.loops[m.loop_count++] = position;
            return t + 2;
        case TokenKind::Repeat:
            if (quantifier.min == 0) m.eps |= bit;
            AddRepeat(m, position, quantifier);
            return t + 2;
        default:
            m.next |= bit;
            return t + 1;
    }
}

void Build(Machine& m, const Token* program) {
    int position = 0;
    bool unanchored_seen = false;
    for (const Token* t = program;; ++t) {
        const bool anchored = t->kind == TokenKind::StartAnchor;
        if (anchored) ++t;
        const Bits first = Bit(position);
        while (!IsStop(*t)) t = AddPosition(m, t, position++);
        m.accept |= Bit(position++);
        (anchored ? m.first_starts : m.starts) |= first;
        if (!anchored && !unanchored_seen) {
            unanchored_seen = true;
            m.through_first_unanchored = Bit(position) - 1;
        }
        if (t->kind == TokenKind::End) return;
    }
}

// Where the text ends, and its first malformed character, if any.
struct TextShape {
    Text end = nullptr;
    Text malformed = nullptr;
};

TextShape ShapeOf(Text s) {
    for (;;) {
        const unsigned char c = *s;
        if (c == 0) return TextShape{s, nullptr};
        if (c < 0x80) {
            ++s;
            continue;
        }
        const int length = vorn::MultiByteLength(s);
        if (length == 0) return TextShape{nullptr, s};
        s += length;
    }
}

// The start of the run of characters matching the token that ends at `malformed`.
Text TailRunStart(const Token& token, Text text, Text malformed, std::uint64_t& tests) {
    Text start = malformed;
    while (start > text) {
        Text previous = start - 1;
        while (previous > text && vorn::IsContinuation(*previous)) --previous;
        int length = 0;
        ++tests;
        if (!vorn::MatchOne(token, previous, length)) break;
        start = previous;
    }
    return start;
}

class Search {
  public:
    Search(Machine& m, Text text, RegexWork* work) : m_(m), text_(text), work_(work) {}

    int Run() {
        const TextShape shape = ShapeOf(text_);
        const int result = shape.malformed == nullptr ? Walk(shape.end, shape.end)
                                                      : WalkToMalformed(shape.malformed);
        if (work_ != nullptr) {
            work_->steps = static_cast<std::uint64_t>(steps_);
            work_->token_tests = tests_;
        }
        return result;
    }

  private:
    int WalkToMalformed(Text malformed) {
        if (malformed == text_) return 1;
        m_.starts &= m_.through_first_unanchored;
        m_.first_starts &= m_.through_first_unanchored;
        for (int i = 0; i < m_.loop_count; ++i) {
            const int position = m_.loops[i];
            tail_starts_[position] = TailRunStart(*m_.tokens[position], text_, malformed, tests_);
        }
        return Walk(NextRestriction(malformed), malformed);
    }

    // `restriction`: where the next loop stops consuming; `stop`: the end of the text or its
    // first malformed character.
    int Walk(Text restriction, Text stop) {
        Text s = text_;
        Bits d = m_.starts | m_.first_starts;
        for (Step now = 0;; ++now) {
            steps_ = now + 1;
            d |= LeavingRepeats(now);
            d |= ((d & m_.eps) + m_.eps) ^ m_.eps;
            if ((d & m_.accept) != 0) return 0;
            if (*s == 0) return (d & m_.dollar) != 0 ? 0 : 1;
            EnterRepeats(d, now);
            if (s >= restriction) restriction = Restrict(s, stop);
            int length = 1;
            const Bits matching = MatchMask(s, length) & allowed_;
            KillRepeats(matching, now);
            d = ((d & matching & m_.next) << 1) | (d & matching & m_.self);
            s += length;
            // A thread that lands on a malformed character fails, and the search ends there.
            if (s == stop && *s != 0) return 1;
            d |= m_.starts;
            if (d == 0 && m_.starts == 0 && !AnyRepeatStanding(now + 1)) return 1;
        }
    }

    Text NextRestriction(Text malformed) const {
        Text next = malformed;
        for (int i = 0; i < m_.loop_count; ++i) {
            const int position = m_.loops[i];
            if ((allowed_ & Bit(position)) != 0 && tail_starts_[position] < next)
                next = tail_starts_[position];
        }
        return next;
    }

    Text Restrict(Text s, Text malformed) {
        for (int i = 0; i < m_.loop_count; ++i) {
            const int position = m_.loops[i];
            if (tail_starts_[position] <= s) allowed_ &= ~Bit(position);
        }
        return NextRestriction(malformed);
    }

    // The positions each token matches the character at s with, and the character's length.
    Bits MatchMask(Text s, int& length) {
        const unsigned char c = *s;
        if (c < 0x80) {
            std::uint64_t& filled = filled_[c >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            if ((filled & bit) == 0) {
                filled |= bit;
                ascii_masks_[c] = AsciiMask(c);
            }
            return ascii_masks_[c];
        }
        length = vorn::MultiByteLength(s);
        Bits mask = 0;
        for (Bits left = m_.consumers; left != 0; left &= left - 1) {
            const int position = LowestPosition(left);
            int ignored = 0;
            ++tests_;
            if (vorn::MatchOne(*m_.tokens[position], s, ignored)) mask |= Bit(position);
        }
        return mask;
    }

    Bits AsciiMask(unsigned char c) {
        Bits mask = 0;
        for (Bits left = m_.consumers; left != 0; left &= left - 1) {
            const int position = LowestPosition(left);
            ++tests_;
            if (vorn::HasMember(m_.ascii[position], c)) mask |= Bit(position);
        }
        return mask;
    }

    static bool Entered(const Repeat& r, Step step) {
        const auto slot = static_cast<std::uint64_t>(step);
        return (r.ring[(slot >> 6) % kRingWords] >> (slot & 63)) & 1;
    }

    // Every standing count grows by one with each step: one entry's count reaches first_exit,
    // another's passes max.
    Bits LeavingRepeats(Step now) {
        Bits leaving = 0;
        for (int i = 0; i < m_.repeat_count; ++i) {
            Repeat& r = m_.repeats[i];
            if (!r.started) continue;
            const Step arriving = now - r.first_exit;
            if (arriving > r.killed && Entered(r, arriving)) ++r.leavable;
            const Step passing = now - r.max - 1;
            if (passing > r.killed && Entered(r, passing)) --r.leavable;
            if (r.leavable > 0) leaving |= Bit(r.position + 1);
        }
        return leaving;
    }

    void EnterRepeats(Bits d, Step now) {
        for (int i = 0; i < m_.repeat_count; ++i) {
            Repeat& r = m_.repeats[i];
            const bool entered = (d & Bit(r.position)) != 0;
            if (!r.started) {
                if (!entered) continue;
                r.started = true;
                r.killed = now - 1;  // no slot before this step is read
            }
            const auto slot = static_cast<std::uint64_t>(now);
            std::uint64_t& word = r.ring[(slot >> 6) % kRingWords];
            const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
            word = entered ? word | bit : word & ~bit;
            if (entered) r.last_entry = now;
        }
    }

    void KillRepeats(Bits matching, Step now) {
        for (int i = 0; i < m_.repeat_count; ++i) {
            Repeat& r = m_.repeats[i];
            if (!r.started || (matching & Bit(r.position)) != 0) continue;
            r.killed = now;
            r.leavable = 0;
        }
    }

    bool AnyRepeatStanding(Step now) const {
        for (int i = 0; i < m_.repeat_count; ++i) {
            const Repeat& r = m_.repeats[i];
            if (r.started && r.last_entry > r.killed && now <= r.last_entry + r.max) return true;
        }
        return false;
    }

    Machine& m_;
    const Text text_;
    RegexWork* const work_;
    Bits allowed_ = ~Bits{0};
    std::uint64_t filled_[2] = {0, 0};
    Bits ascii_masks_[128];
    Text tail_starts_[kMaxPositions];
    Step steps_ = 0;
    std::uint64_t tests_ = 0;
};

}  // namespace

int SimulateSearch(const vorn::Token* program, const unsigned char* text, RegexWork* work) {
    Machine machine;
    Build(machine, program);
    return Search(machine, text, work).Run();
}

}  // namespace nuvex
