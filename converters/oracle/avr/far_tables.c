/* A small ATmega2560 program whose image runs past 64 KiB: three tables in
   program memory, code after them, and initialised data in RAM. */
#include <avr/pgmspace.h>
#include <stdint.h>

#define ROW(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7
const uint8_t table1[30000] PROGMEM = {ROW(1), ROW(9)};
const uint8_t table2[30000] PROGMEM = {ROW(3)};
const uint8_t table3[30000] PROGMEM = {ROW(5), ROW(17)};
volatile uint8_t sink;
uint8_t counter = 42;

int main(void) {
  for (uint16_t i = 0; i < sizeof table3; i += 997)
    sink = pgm_read_byte_far(pgm_get_far_address(table3) + i) + pgm_read_byte(&table1[i]) + table2[0] + counter;
  return 0;
}
