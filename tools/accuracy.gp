# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The plot of the accuracy report: per order, the largest error in ulps in
# each quarter octave of x, from the data file besyn_accuracy writes.
#
# usage: gnuplot -e "data='accuracy.dat'" -e "out='accuracy.png'" accuracy.gp
set terminal pngcairo size 1000,600 font ",11"
set output out
set title "besyn\\_ = glibc yn at single-precision x: largest error per quarter octave"
set logscale x 2
set logscale y 10
set format x "2^{%L}"
set format y "10^{%L}"
set xtics 16
set xlabel "x"
set ylabel "error (ulps of the double result)"
set key outside right title "order n"
set grid
set linetype 9 lc rgb "#a0522d"
set yrange [0.1:*]
plot for [i=0:*] data index i using 1:2 with lines lw 1.5 \
     title columnheader(1)
