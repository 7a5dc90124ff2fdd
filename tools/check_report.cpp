// SPDX-FileCopyrightText: 2026 The besyn developers
//
// SPDX-License-Identifier: MIT

// Checks an accuracy report (besyn_accuracy's REPORT.md and PLOT.dat)
// against the platform's yn, independently of the tool and of MPFR:
// - the header names this glibc and the samples per band asked for;
// - every cell of the band table reads "largest | median", median <= largest;
// - each worst case names x in decimal and in bits alike, its besyn_ value
//   is yn(n, x) to the bit, its error lies within half an ulp of the
//   distance between that value and the Y_n(x) shown (the error is
//   measured against Y_n(x) itself, which the shown double rounds), and it
//   is the largest figure of its order in the band table;
// - yn changes sign across each zero listed;
// - the plot's largest error per order is that order's worst case.
//
// usage: besyn_check_report REPORT.md PLOT.dat SAMPLES
#include "differential.h"

#include <gnu/libc-version.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const std::string &what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++failures;
}

// The cells of a Markdown table row, trimmed; "\|" stays inside its cell.
std::vector<std::string> cells(const std::string &line) {
  std::vector<std::string> out;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      const std::size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return out;
}

// A figure as the report prints it: "inf", or a number.
bool figure(const std::string &s, double *v) {
  if (s == "inf") {
    *v = INFINITY;
    return true;
  }
  char *end;
  *v = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

std::string str(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string shortest(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s REPORT.md PLOT.dat SAMPLES\n", argv[0]);
    return 2;
  }
  std::ifstream md(argv[1]);
  std::ifstream dat(argv[2]);
  if (!md || !dat) {
    std::printf("FAIL: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(md, line);) lines.push_back(line);

  std::string text;
  for (const std::string &l : lines) text += l + "\n";
  if (text.find(std::string("glibc ") + gnu_get_libc_version() + ".") == std::string::npos)
    fail(std::string("the report does not name this glibc, ") + gnu_get_libc_version());
  if (text.find(std::string(argv[3]) + " arguments per band") == std::string::npos)
    fail(std::string("the report does not say ") + argv[3] + " arguments per band");

  // The band table: its header names the orders, in the columns' order.
  std::vector<int> orders;
  std::map<int, double> largest;  // per order, over the bands
  std::map<int, double> worst;    // per order, the worst case's error
  std::size_t i = 0;
  while (i < lines.size() && lines[i].rfind("| x | n = ", 0) != 0) ++i;
  if (i == lines.size()) {
    fail("no band table");
    return 1;
  }
  for (const std::string &c : cells(lines[i]))
    if (c.rfind("n = ", 0) == 0) orders.push_back(std::atoi(c.c_str() + 4));
  int bands = 0;
  for (i += 2; i < lines.size() && lines[i].rfind("| [", 0) == 0; ++i, ++bands) {
    const std::vector<std::string> row = cells(lines[i]);
    if (row.size() != orders.size() + 1) {
      fail("band row with " + std::to_string(row.size()) + " cells: " + lines[i]);
      continue;
    }
    for (std::size_t o = 0; o < orders.size(); ++o) {
      const std::string &c = row[o + 1];
      if (c == "overflow") continue;
      const std::size_t bar = c.find(" | ");
      double max, median;
      if (bar == std::string::npos || !figure(c.substr(0, bar), &max) ||
          !figure(c.substr(bar + 3), &median) || !(median <= max) || median < 0) {
        fail("cell '" + c + "' for n = " + std::to_string(orders[o]) + " in " + row[0]);
        continue;
      }
      if (!largest.count(orders[o]) || max > largest[orders[o]]) largest[orders[o]] = max;
    }
  }
  if (orders.empty() || bands == 0) fail("the band table has no orders or no bands");

  // The worst cases: | n | x | x (bits) | besyn_ | Y_n(x) | error (ulps) |.
  while (i < lines.size() && lines[i].rfind("| n | x | x (bits) |", 0) != 0) ++i;
  int rows = 0;
  for (i += 2; i < lines.size() && lines[i].rfind("| ", 0) == 0; ++i, ++rows) {
    const std::vector<std::string> row = cells(lines[i]);
    if (row.size() != 6) {
      fail("worst-case row: " + lines[i]);
      continue;
    }
    const int n = std::atoi(row[0].c_str());
    const float x =
        besyn_diff::float_of(static_cast<std::uint32_t>(std::strtoul(row[2].c_str(), nullptr, 16)));
    const double got = std::strtod(row[3].c_str(), nullptr);
    const double ref = std::strtod(row[4].c_str(), nullptr);
    double err;
    const std::string where = "worst case of n = " + row[0] + " (x = " + row[1] + ")";
    if (std::strtof(row[1].c_str(), nullptr) != x) fail(where + ": x is not " + row[2]);
    const double yn = ::yn(n, static_cast<double>(x));
    if (besyn_diff::bits_of(yn) != besyn_diff::bits_of(got))
      fail(where + ": besyn_ " + row[3] + ", yn gives " + str(yn));
    if (!figure(row[5], &err)) {
      fail(where + ": error '" + row[5] + "'");
      continue;
    }
    if (std::isfinite(got) && std::isfinite(ref) && ref != 0) {
      int e;
      std::frexp(ref, &e);
      const double ulps = std::fabs(got - ref) / std::ldexp(1.0, std::max(e, -1021) - 53);
      // Half an ulp for the rounding of Y_n(x), and the report's rounding
      // of the figure (two decimals, or three significant digits).
      if (std::fabs(ulps - err) > 0.5 + 0.006 + 0.005 * err)
        fail(where + ": error " + row[5] + " ulps, but besyn_ and Y_n(x) lie " + str(ulps) +
             " ulps apart");
    }
    worst[n] = err;
    if (!largest.count(n) || largest[n] != err)
      fail(where + ": error " + row[5] + ", the band table's largest for n = " + row[0] + " is " +
           (largest.count(n) ? shortest(largest[n]) : std::string("missing")));
  }
  if (rows == 0) fail("no worst cases");
  for (int n : orders)
    if (largest.count(n) && !worst.count(n)) fail("no worst case for n = " + std::to_string(n));

  // The zeros: | n | zero 1: x | error | ... |, x to six decimals.
  while (i < lines.size() && lines[i].rfind("| n | zero 1: x |", 0) != 0) ++i;
  int zeros = 0;
  for (i += 2; i < lines.size() && lines[i].rfind("| ", 0) == 0; ++i) {
    const std::vector<std::string> row = cells(lines[i]);
    const int n = std::atoi(row[0].c_str());
    for (std::size_t z = 1; z + 1 < row.size(); z += 2, ++zeros) {
      const double x = std::strtod(row[z].c_str(), nullptr), d = 2e-6;
      if (std::signbit(::yn(n, x - d)) == std::signbit(::yn(n, x + d)))
        fail("Y_" + row[0] + " has no zero next to " + row[z]);
    }
  }
  if (zeros == 0) fail("no zeros listed");

  // The plot data: blocks of "x error" lines, one an order, each headed by
  // its name; the largest error of each is the worst case's.
  std::map<int, double> plotted;
  int order = 0;
  bool in_block = false;
  for (std::string line; std::getline(dat, line);) {
    if (line.rfind("\"n = ", 0) == 0) {
      order = std::atoi(line.c_str() + 5);
      in_block = true;
      plotted[order] = 0;
    } else if (!line.empty() && in_block) {
      double x, err;
      if (std::sscanf(line.c_str(), "%lf %lf", &x, &err) != 2 || !(x > 0) || !(err >= 0))
        fail("plot line '" + line + "' for n = " + std::to_string(order));
      else
        plotted[order] = std::max(plotted[order], err);
    }
  }
  for (const auto &[n, err] : worst) {
    const double shown = std::min(err, 1e300);
    if (!plotted.count(n))
      fail("the plot has no data for n = " + std::to_string(n));
    else if (std::fabs(plotted[n] - shown) > 0.006 + 0.005 * shown)
      fail("the plot's largest error for n = " + std::to_string(n) + " is " + str(plotted[n]) +
           ", the report's " + str(err));
  }

  if (failures == 0)
    std::printf("report checked: %d bands x %zu orders, %d worst cases against yn, %d zeros\n",
                bands, orders.size(), rows, zeros);
  return failures == 0 ? 0 : 1;
}
