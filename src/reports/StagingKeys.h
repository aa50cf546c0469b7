#pragma once

#include <array>

namespace r08 {

// The keys under which the report stages its lists in ZELMO.CLAUSULA_IN.
// The report's and the pick lists' SQL texts read the same numbers.
namespace staging_key {

constexpr int kCamaras = 1;
constexpr int kDestinos = 3;
constexpr int kLotes = 4;
constexpr int kClassificacoes = 5;
constexpr int kAnomalias = 6;
constexpr int kConformePara = 7;

// Every key above: a text that reads another key reads rows nobody stages.
inline constexpr std::array kAll{kCamaras, kDestinos, kLotes, kClassificacoes, kAnomalias, kConformePara};

} // namespace staging_key

} // namespace r08
