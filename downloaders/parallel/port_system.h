#pragma once
// What the machine offers a download for reaching its parallel port. The
// Win32 layer supplies the real one; tests put simulated boards behind it.
#include <memory>

#include "parallel_port.h"

namespace zede::downloaders {

class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // The Windows NT family, where only the driver reaches the port.
  virtual bool isNtFamily() const = 0;
  // Null when the object cannot be made.
  virtual std::unique_ptr<PPAccess> openPortix(PortChoice port) = 0;
  virtual std::unique_ptr<PPAccess> openDirect(PortChoice port) = 0;
  // The first port of the BIOS table, with the port instructions.
  virtual std::unique_ptr<PPAccess> openFirstBiosPort() = 0;
};

}  // namespace zede::downloaders
