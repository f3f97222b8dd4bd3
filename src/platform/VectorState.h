#pragma once
// The state of the processor's vector registers as floating-point code finds it.
//
// Some libraries return with the upper halves of the AVX registers still in use. Until they
// are cleared, the program's floating-point code (plain SSE) pays for every switch between it
// and the maths library's AVX code: conversion loops run up to ten times slower. A thread
// inherits the state of the thread that starts it.

namespace plat {

// Clears the upper halves of the AVX registers on a processor that has them (nothing on
// others). Call it at the start of a thread's long floating-point work.
void ClearUpperVectorState();

} // namespace plat
