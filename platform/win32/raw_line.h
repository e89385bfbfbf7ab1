#pragma once
// A serial line that passes bytes as they are: 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS raised. The host's port and the printer at the far end set it alike.

#include <windows.h>

namespace platform {

inline void makeRawLine(DCB& dcb) {
  dcb.fBinary = TRUE;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
}

}  // namespace platform
