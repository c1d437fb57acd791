#include "FloatingPointUnit.h"

namespace FloatingPointUnit {

void Start()
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned short cw = StartupControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(cw));
#endif
}

unsigned short ControlWord()
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned short cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
#else
    return 0;
#endif
}

}  // namespace FloatingPointUnit
