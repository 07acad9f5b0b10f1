#pragma once
// System.Random: the class library's subtractive generator, so a seed gives the sequence the
// scripts were written against.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

namespace System
{
class Random : public Object
{
    ORVEL_CLASS(Random)
public:
    int32_t m_Inext;
    int32_t m_Inextp;
    int32_t m_SeedArray[56];

    void Ctor();  // seeded from the tick count, or from the reproducible sequence below
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t);
    void Ctor(int32_t seed);

    int32_t Next();                              // [0, Int32.MaxValue)
    ORVEL_EXPOSE_AS(Next, int32_t (Random::*)());
    ORVEL_EXPOSE_AS(Next, int32_t (Random::*)(int32_t));
    ORVEL_EXPOSE_AS(Next, int32_t (Random::*)(int32_t, int32_t));
    int32_t Next(int32_t maxValue);              // [0, maxValue)
    int32_t Next(int32_t minValue, int32_t maxValue);  // [minValue, maxValue)
    double NextDouble();                         // [0, 1)
    ORVEL_EXPOSE(NextDouble);
    void NextBytes(managed::Array<uint8_t>* buffer);
    ORVEL_EXPOSE(NextBytes);

    // A reproducible run (the player's --random-seed): generators made without a seed take seed, seed + 1, ... in
    // the order they are made, instead of the tick count.
    static void SeedUnseededFrom(uint32_t seed);

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();
};
} // namespace System
