/*
 * Provides the seeded randomness for the effects. Hash32 scrambles a 32-bit number, and HashUnit
 * turns a pair of lattice coordinates and a seed into a float in [0, 1). CloudNoise fills three
 * lattices with such floats when it is constructed, and at() blends them smoothly for each pixel.
 * Its values depend only on position, size, cell and seed, so the same arguments give the same
 * noise.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace palvina {

// A well-mixed 32-bit hash (lowbias32): the random numbers of the effects, fixed per style so a
// style always looks the same.
inline std::uint32_t Hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A number in [0, 1) for the cell (a, b) and a seed.
inline float HashUnit(int a, int b, std::uint32_t seed)
{
    // The two coordinates go through separate multiplies and the seed is mixed into the inner
    // hash, so the seed and both coordinates all feed the final hash.
    const std::uint32_t h = Hash32(static_cast<std::uint32_t>(a) * 0x9E3779B1U ^
                                   Hash32(static_cast<std::uint32_t>(b) + seed * 0x85EBCA77U));
    // The top 24 bits fit a float's mantissa exactly, so the result is k / 2^24 for k up to
    // 16777215 and never reaches 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise: random values on a lattice of `cell` pixels, interpolated with smoothstep,
// summed over three octaves.
class CloudNoise {
public:
    CloudNoise(int width, int height, int cell, std::uint32_t seed)
        : cell_(cell < 1 ? 1 : cell)
    {
        for (int octave = 0; octave < kOctaves; ++octave) {
            // Each octave halves the cell, but never below 1 pixel: cell 90 gives lattices of 90,
            // 45 and 22 pixels.
            const int size = cell_ >> octave < 1 ? 1 : cell_ >> octave;
            Lattice& lattice = lattices_[octave];
            lattice.cell = static_cast<float>(size);
            // There are two extra columns and rows because at() also reads the lattice point to
            // the right of and below the cell a pixel falls in, including the last partial cell.
            // For example, width 100 at size 45 gives 4 columns, and pixel 99 reads columns 2 and
            // 3.
            lattice.columns = width / size + 2;
            const int rows = height / size + 2;
            lattice.values.resize(static_cast<std::size_t>(lattice.columns) * static_cast<std::size_t>(rows));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < lattice.columns; ++c) {
                    // Each octave offsets the seed by its own multiple of 977, so the octaves draw
                    // from different seeds.
                    lattice.values[static_cast<std::size_t>(r * lattice.columns + c)] =
                        HashUnit(c, r, seed + static_cast<std::uint32_t>(octave) * 977U);
                }
            }
        }
    }

    float at(int x, int y) const
    {
        float sum = 0.0f;
        float weight = 1.0f;
        for (const Lattice& lattice : lattices_) {
            // Each pixel is sampled at its centre. The weights 1, 0.5 and 0.25 put the sum in [0,
            // 1.75).
            sum += weight * lattice.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            weight *= 0.5f;
        }
        return sum;
    }

private:
    static constexpr int kOctaves = 3;

    struct Lattice {
        float cell = 1.0f;
        int columns = 0;
        std::vector<float> values;

        float at(float x, float y) const
        {
            const float fx = x / cell;
            const float fy = y / cell;
            const int cx = static_cast<int>(fx);
            const int cy = static_cast<int>(fy);
            float tx = fx - static_cast<float>(cx);
            float ty = fy - static_cast<float>(cy);
            // Smoothstep 3t^2 - 2t^3 on the fraction makes the slope zero at lattice points
            // instead of the kinks that plain bilinear blending gives.
            tx = tx * tx * (3.0f - 2.0f * tx);
            ty = ty * ty * (3.0f - 2.0f * ty);
            // Coordinates are never negative, so the int cast above is a floor. v[columns] is the
            // same column one lattice row down.
            const float* v = values.data() + static_cast<std::size_t>(cy * columns + cx);
            const float top = v[0] + (v[1] - v[0]) * tx;
            const float bottom = v[columns] + (v[columns + 1] - v[columns]) * tx;
            return top + (bottom - top) * ty;
        }
    };

    int cell_;
    Lattice lattices_[kOctaves];
};

} // namespace palvina
