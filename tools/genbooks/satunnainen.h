#pragma once
// A small random source of our own (SplitMix64), so that the same seed gives the same books
// with every compiler and standard library.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace genbooks
{

class Random
{
public:
    explicit Random(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // In [low, high], both included.
    long long Int(long long low, long long high)
    {
        return low + (long long)(Next() % std::uint64_t(high - low + 1));
    }
    // An index drawn by the weights.
    std::size_t Weighted(std::span<const int> weights)
    {
        long long total = 0;
        for (int w : weights)
            total += w;
        long long pick = Int(0, total - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i])
                return i;
            pick -= weights[i];
        }
        return weights.size() - 1;
    }
    template <typename T> const T& Pick(std::span<const T> items)
    {
        return items[std::size_t(Int(0, (long long)items.size() - 1))];
    }

private:
    std::uint64_t state_;
};

} // namespace genbooks
