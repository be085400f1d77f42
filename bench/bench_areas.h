#pragma once

// Each area registers its cases, in the order they run.
void RegisterImageChoiceBenchmarks();
void RegisterLaunchBenchmarks();
void RegisterWineBenchmarks();
void RegisterMainWindowBenchmarks();
void RegisterCreditsBenchmarks();
