/*
 * Passes instructions and data straight to the assembly, lending it one reused buffer for
 * instruction bytes.
 */
#include "plain_statements.h"

#include "assembly.h"

namespace tarn {

StatementResult PlainStatements::instruction(std::string_view mnemonic) {
  return assembly_.assembleInstruction(mnemonic, bytes_);
}

StatementResult PlainStatements::data() { return assembly_.assembleData(); }

}  // namespace tarn
