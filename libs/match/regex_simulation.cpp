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
    Step first_exit;  // min, or 1 for min 0, whose entries also leave at once through eps
    Step max;
    Step fresh_from;  // when threads last reached it with no entry standing; older slots are stale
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
    Bits repeat_operands = 0;
    Bits through_first_unanchored = ~Bits{0};
    const Token* tokens[kMaxPositions];
    AsciiMembers ascii[kMaxPositions];
    Repeat repeats[kMaxRepeats];
    int repeat_count = 0;
    int repeat_index[kMaxPositions];
    int loops[kMaxPositions];  // positions of star and plus
    int loop_count = 0;
};

bool IsStop(const Token& token) { return vorn::EndsAlternative(token.kind); }

void AddRepeat(Machine& m, int position, const Token& quantifier) {
    Repeat& r = m.repeats[m.repeat_count];
    r.position = position;
    r.first_exit = quantifier.min == 0 ? 1 : quantifier.min;
    r.max = quantifier.max;
    r.fresh_from = 0;
    r.last_entry = -1;
    r.leavable = 0;
    r.ring = g_rings[m.repeat_count];
    m.repeat_index[position] = m.repeat_count++;
    m.repeat_operands |= Bit(position);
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

// Single-token answers for the ASCII characters met so far, filled in on first use: a text
// seldom holds many different ones, and a long text would otherwise pay for every token at
// every character.
class AsciiAnswers {
  public:
    Bits For(const Machine& m, unsigned char c, std::uint64_t& tests) {
        std::uint64_t& filled = filled_[c >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (c & 63);
        if ((filled & bit) == 0) {
            filled |= bit;
            Bits mask = 0;
            for (Bits left = m.consumers; left != 0; left &= left - 1) {
                const int position = LowestPosition(left);
                ++tests;
                if (vorn::HasMember(m.ascii[position], c)) mask |= Bit(position);
            }
            masks_[c] = mask;
        }
        return masks_[c];
    }

  private:
    std::uint64_t filled_[2] = {0, 0};
    Bits masks_[128];
};

// The positions among `live` whose token matches the character at s, and its length. Only
// occupied positions need an answer; when there are few, asking them directly is cheaper
// than filling in a table entry for every token.
inline Bits MatchingPositions(const Machine& m, AsciiAnswers& answers, Bits live, Text s,
                              int& length, std::uint64_t& tests) {
    const unsigned char c = *s;
    if (c < 0x80) {
        length = 1;
        const Bits beyond_lowest = live & (live - 1);
        if ((beyond_lowest & (beyond_lowest - 1)) != 0) return answers.For(m, c, tests) & live;
        Bits mask = 0;
        for (Bits left = live; left != 0; left &= left - 1) {
            const int position = LowestPosition(left);
            ++tests;
            if (vorn::HasMember(m.ascii[position], c)) mask |= Bit(position);
        }
        return mask;
    }
    length = vorn::MultiByteLength(s);
    Bits mask = 0;
    for (Bits left = live; left != 0; left &= left - 1) {
        const int position = LowestPosition(left);
        int ignored = 0;
        ++tests;
        if (vorn::MatchOne(*m.tokens[position], s, ignored)) mask |= Bit(position);
    }
    return mask;
}

bool Entered(const Repeat& r, Step step) {
    const auto slot = static_cast<std::uint64_t>(step);
    return (r.ring[(slot >> 6) % kRingWords] >> (slot & 63)) & 1;
}

void Record(Repeat& r, Step now, bool entered) {
    const auto slot = static_cast<std::uint64_t>(now);
    std::uint64_t& word = r.ring[(slot >> 6) % kRingWords];
    const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
    word = entered ? word | bit : word & ~bit;
    if (entered) r.last_entry = now;
}

// The counted repeats that threads have reached and that may still let one leave, by the
// position of their operand.
class Repeats {
  public:
    explicit Repeats(Machine& m) : m_(m) {}

    bool Standing() const { return active_ != 0; }
    Bits Operands() const { return active_; }

    // Every standing count grows by one with each step: one entry's count reaches first_exit,
    // another's passes max.
    Bits Leaving(Step now) {
        Bits leaving = 0;
        for (Bits left = active_; left != 0; left &= left - 1) {
            Repeat& r = Of(LowestPosition(left));
            if (now > r.last_entry + r.max) {
                Stop(r);  // every count has passed max
                continue;
            }
            const Step arriving = now - r.first_exit;
            if (arriving >= r.fresh_from && Entered(r, arriving)) ++r.leavable;
            const Step passing = now - r.max - 1;
            if (passing >= r.fresh_from && Entered(r, passing)) --r.leavable;
            if (r.leavable > 0) leaving |= Bit(r.position + 1);
        }
        return leaving;
    }

    void Enter(Bits entering, Step now) {
        for (Bits left = entering & ~active_; left != 0; left &= left - 1) {
            Repeat& r = Of(LowestPosition(left));
            r.fresh_from = now;
            r.leavable = 0;
        }
        const Bits recording = active_ | entering;
        active_ = recording;
        for (Bits left = recording; left != 0; left &= left - 1) {
            const int position = LowestPosition(left);
            Record(Of(position), now, (entering & Bit(position)) != 0);
        }
    }

    // A character the operand refuses ends every count; the repeat is not followed again
    // until a thread reaches it anew.
    void Refuse(Bits refusing) {
        for (Bits left = refusing & active_; left != 0; left &= left - 1)
            Stop(Of(LowestPosition(left)));
    }

  private:
    Repeat& Of(int position) { return m_.repeats[m_.repeat_index[position]]; }

    void Stop(Repeat& r) { active_ &= ~Bit(r.position); }

    Machine& m_;
    Bits active_ = 0;
};

// Where each loop stops consuming once the text has a malformed character.
class LoopLimits {
  public:
    LoopLimits(const Machine& m, Text text, Text malformed, std::uint64_t& tests)
        : m_(m), malformed_(malformed) {
        for (int i = 0; i < m.loop_count; ++i) {
            const int position = m.loops[i];
            tail_starts_[position] = TailRunStart(*m.tokens[position], text, malformed, tests);
        }
        next_ = Next();
    }

    // Clears from `allowed` the loops that may not consume at s.
    void Apply(Text s, Bits& allowed) {
        if (s < next_) return;
        for (int i = 0; i < m_.loop_count; ++i) {
            const int position = m_.loops[i];
            if (tail_starts_[position] <= s) allowed_ &= ~Bit(position);
        }
        next_ = Next();
        allowed = allowed_;
    }

  private:
    Text Next() const {
        Text next = malformed_;
        for (int i = 0; i < m_.loop_count; ++i) {
            const int position = m_.loops[i];
            if ((allowed_ & Bit(position)) != 0 && tail_starts_[position] < next)
                next = tail_starts_[position];
        }
        return next;
    }

    const Machine& m_;
    const Text malformed_;
    Bits allowed_ = ~Bits{0};
    Text next_ = nullptr;
    Text tail_starts_[kMaxPositions];
};

// The steps from the start of the text to its end or, with kMalformed, to its first malformed
// character, where every thread fails. Repeats and the loop limits cost a little at every
// step, so each walk carries them only when the pattern or the text needs them.
template <bool kRepeats, bool kMalformed>
int Walk(Machine& m, Text s, Text stop, LoopLimits* limits, RegexWork* work) {
    const Bits eps = m.eps, accept = m.accept, next = m.next, self = m.self;
    const Bits starts = m.starts, consumers = m.consumers, operands = m.repeat_operands;
    AsciiAnswers answers;
    Repeats repeats(m);
    std::uint64_t tests = 0;
    Bits allowed = ~Bits{0};
    Bits d = starts | m.first_starts;
    Step now = 0;
    int result = 1;
    for (;; ++now) {
        if (kRepeats && repeats.Standing()) d |= repeats.Leaving(now);
        d |= ((d & eps) + eps) ^ eps;
        if ((d & accept) != 0) {
            result = 0;
            break;
        }
        if (*s == 0) {
            result = (d & m.dollar) != 0 ? 0 : 1;
            break;
        }
        if (kRepeats && ((d & operands) != 0 || repeats.Standing()))
            repeats.Enter(d & operands, now);
        if (kMalformed) limits->Apply(s, allowed);
        const Bits live = (d & consumers) | (kRepeats ? repeats.Operands() : 0);
        int length = 1;
        Bits matching = MatchingPositions(m, answers, live, s, length, tests);
        if (kMalformed) matching &= allowed;
        if (kRepeats) repeats.Refuse(live & ~matching);
        d = ((d & matching & next) << 1) | (d & matching & self) | starts;
        s += length;
        // A thread that lands on a malformed character fails, and the search ends there.
        if (kMalformed && s == stop) break;
        if (d == 0 && !(kRepeats && repeats.Standing())) break;
    }
    if (work != nullptr) {
        work->steps = static_cast<std::uint64_t>(now + 1);
        work->token_tests += tests;
    }
    return result;
}

int Run(Machine& m, Text text, RegexWork* work) {
    const TextShape shape = ShapeOf(text);
    if (shape.malformed == nullptr) {
        return m.repeat_count == 0 ? Walk<false, false>(m, text, shape.end, nullptr, work)
                                   : Walk<true, false>(m, text, shape.end, nullptr, work);
    }
    if (shape.malformed == text) return 1;
    m.starts &= m.through_first_unanchored;
    m.first_starts &= m.through_first_unanchored;
    std::uint64_t tests = 0;
    LoopLimits limits(m, text, shape.malformed, tests);
    if (work != nullptr) work->token_tests = tests;
    return m.repeat_count == 0 ? Walk<false, true>(m, text, shape.malformed, &limits, work)
                               : Walk<true, true>(m, text, shape.malformed, &limits, work);
}

}  // namespace

int SimulateSearch(const vorn::Token* program, const unsigned char* text, RegexWork* work) {
    Machine machine;
    Build(machine, program);
    if (work != nullptr) *work = RegexWork{};
    return Run(machine, text, work);
}

}  // namespace nuvex
