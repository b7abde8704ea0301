#pragma once

// For targets whose rig keeps the stack's state from one input to the next
// (entry values, a running simulated vehicle): each input frees what the one
// before allocated, so LeakSanitizer would scan the whole heap after nearly
// every input, which made such targets ten to twenty times slower. Memory that
// grows from input to input still hits the fuzzer's RSS limit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
