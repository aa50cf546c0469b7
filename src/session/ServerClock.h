#pragma once


namespace r08 {

class TFDConnection;

// The server's current date and time as a day count (days since 30/12/1899,
// the time of day as the fraction), the form the clocks are compared in.
double GetDataHoraServidor(TFDConnection* connection);

} // namespace r08
