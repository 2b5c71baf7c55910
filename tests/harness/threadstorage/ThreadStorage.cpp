// A library with storage of its own per thread, loaded at run time by the leak-check test: the
// C library gives each thread that touches it a block from the heap.
thread_local int threadValue = 0;

extern "C" __attribute__((visibility("default"))) int* ThreadStorageValue()
{
    return &threadValue;
}
