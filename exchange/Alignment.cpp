#include "Alignment.h"

#include <algorithm>

namespace szlg::exchange {

namespace {

using Kind = AlignedStep::Kind;

// The part of both sequences that a step of the search looks at: before[x0, x1), after[y0, y1).
struct Box {
    std::size_t x0, y0, x1, y1;

    std::ptrdiff_t width() const { return static_cast<std::ptrdiff_t>(x1 - x0); }
    std::ptrdiff_t height() const { return static_cast<std::ptrdiff_t>(y1 - y0); }
};

// A run of kept items, from (x, y) to (u, v), through which some shortest edit of a box passes.
struct Snake {
    std::size_t x, y, u, v;
};

class Myers {
public:
    Myers(const ItemIds& before, const ItemIds& after)
        : a_(before), b_(after), forward_(2 * (before.size() + after.size()) + 3),
          backward_(2 * (before.size() + after.size()) + 3)
    {
        steps_.reserve(std::max(before.size(), after.size()));
    }

    std::vector<AlignedStep> run()
    {
        walk({0, 0, a_.size(), b_.size()});
        return std::move(steps_);
    }

private:
    // Kept items at the ends first, then the middle snake, and each side of it likewise.
    void walk(Box box)
    {
        std::size_t common = 0;
        while (box.x0 + common < box.x1 && box.y0 + common < box.y1 && a_[box.x0 + common] == b_[box.y0 + common])
            ++common;
        keep(box.x0, box.y0, common);
        box.x0 += common;
        box.y0 += common;
        std::size_t tail = 0;
        while (box.x1 - tail > box.x0 && box.y1 - tail > box.y0 && a_[box.x1 - tail - 1] == b_[box.y1 - tail - 1])
            ++tail;
        box.x1 -= tail;
        box.y1 -= tail;
        if (box.x0 == box.x1) {
            for (std::size_t j = box.y0; j < box.y1; ++j)
                steps_.push_back({Kind::Added, 0, j});
        } else if (box.y0 == box.y1) {
            for (std::size_t i = box.x0; i < box.x1; ++i)
                steps_.push_back({Kind::Removed, i, 0});
        } else {
            const Snake middle = middleSnake(box);
            walk({box.x0, box.y0, middle.x, middle.y});
            keep(middle.x, middle.y, middle.u - middle.x);
            walk({middle.u, middle.v, box.x1, box.y1});
        }
        keep(box.x1, box.y1, tail);
    }

    void keep(std::size_t x, std::size_t y, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
            steps_.push_back({Kind::Kept, x + k, y + k});
    }

    // The furthest reaching paths from both corners of the box, one edit more each round, until
    // they overlap: where they meet lies the middle snake (Myers 1986, section 4b). Diagonal k
    // holds the points x - y = k, from the box's top left; the backward search's diagonals count
    // from its bottom right.
    Snake middleSnake(const Box& box)
    {
        const std::ptrdiff_t n = box.width();
        const std::ptrdiff_t m = box.height();
        const std::ptrdiff_t delta = n - m;
        const bool odd = (delta & 1) != 0;
        const std::ptrdiff_t most = (n + m + 1) / 2;
        const std::ptrdiff_t offset = most + 1;
        const auto sameAt = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
            return a_[box.x0 + static_cast<std::size_t>(x)] == b_[box.y0 + static_cast<std::size_t>(y)];
        };
        const auto sameBackAt = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
            return a_[box.x1 - 1 - static_cast<std::size_t>(x)] == b_[box.y1 - 1 - static_cast<std::size_t>(y)];
        };
        std::vector<std::ptrdiff_t>& f = forward_;
        std::vector<std::ptrdiff_t>& r = backward_;
        const auto at = [offset](std::vector<std::ptrdiff_t>& v, std::ptrdiff_t k) -> std::ptrdiff_t& {
            return v[static_cast<std::size_t>(offset + k)];
        };
        at(f, 1) = 0;
        at(r, 1) = 0;
        for (std::ptrdiff_t d = 0; d <= most; ++d) {
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                const Reach ahead = reach(f, offset, k, d, n, m, sameAt);
                const std::ptrdiff_t back = delta - k;
                if (odd && back >= -(d - 1) && back <= d - 1 && ahead.x + at(r, back) >= n)
                    return snake(box, ahead.x0, ahead.y0, ahead.x, ahead.y);
            }
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                const Reach back = reach(r, offset, k, d, n, m, sameBackAt);
                const std::ptrdiff_t ahead = delta - k;
                if (!odd && ahead >= -d && ahead <= d && back.x + at(f, ahead) >= n)
                    return snake(box, n - back.x, m - back.y, n - back.x0, m - back.y0);
            }
        }
        return snake(box, 0, 0, 0, 0);  // not reached: the paths meet within (n + m + 1) / 2 rounds
    }

    // Where a search with d edits gets on diagonal k, from the better of its two neighbours, and
    // then along the kept items: the start and end of that run. v holds the furthest x reached
    // on each diagonal, offset by offset.
    struct Reach {
        std::ptrdiff_t x0, y0, x, y;
    };
    template <typename Same>
    static Reach reach(std::vector<std::ptrdiff_t>& v, std::ptrdiff_t offset, std::ptrdiff_t k, std::ptrdiff_t d,
                       std::ptrdiff_t n, std::ptrdiff_t m, const Same& same)
    {
        const auto at = [&](std::ptrdiff_t diagonal) -> std::ptrdiff_t& {
            return v[static_cast<std::size_t>(offset + diagonal)];
        };
        const std::ptrdiff_t x0 = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
        const std::ptrdiff_t y0 = x0 - k;
        std::ptrdiff_t x = x0;
        std::ptrdiff_t y = y0;
        while (x < n && y < m && same(x, y))
            ++x, ++y;
        at(k) = x;
        return {x0, y0, x, y};
    }

    static Snake snake(const Box& box, std::ptrdiff_t x, std::ptrdiff_t y, std::ptrdiff_t u, std::ptrdiff_t v)
    {
        return {box.x0 + static_cast<std::size_t>(x), box.y0 + static_cast<std::size_t>(y),
                box.x0 + static_cast<std::size_t>(u), box.y0 + static_cast<std::size_t>(v)};
    }

    const ItemIds& a_;
    const ItemIds& b_;
    std::vector<std::ptrdiff_t> forward_;  // furthest x on each diagonal, shared by every box in turn
    std::vector<std::ptrdiff_t> backward_;
    std::vector<AlignedStep> steps_;
};

// Runs of removed and added items between kept ones: as many as both have become changes.
std::vector<AlignedStep> paired(const std::vector<AlignedStep>& steps)
{
    std::vector<AlignedStep> result;
    result.reserve(steps.size());
    std::vector<std::size_t> removed;
    std::vector<std::size_t> added;
    for (std::size_t at = 0; at < steps.size();) {
        if (steps[at].kind == Kind::Kept) {
            result.push_back(steps[at++]);
            continue;
        }
        removed.clear();
        added.clear();
        for (; at < steps.size() && steps[at].kind != Kind::Kept; ++at)
            (steps[at].kind == Kind::Removed ? removed : added)
                .push_back(steps[at].kind == Kind::Removed ? steps[at].before : steps[at].after);
        const std::size_t pairs = std::min(removed.size(), added.size());
        for (std::size_t k = 0; k < pairs; ++k)
            result.push_back({Kind::Changed, removed[k], added[k]});
        for (std::size_t k = pairs; k < removed.size(); ++k)
            result.push_back({Kind::Removed, removed[k], 0});
        for (std::size_t k = pairs; k < added.size(); ++k)
            result.push_back({Kind::Added, 0, added[k]});
    }
    return result;
}

}  // namespace

std::vector<AlignedStep> align(const ItemIds& before, const ItemIds& after)
{
    return paired(Myers(before, after).run());
}

}  // namespace szlg::exchange
