#pragma once

// Closed-form eigen solver for symmetric 3x3 matrices. Matrices are nine
// doubles by rows (A[3r + c]); vectors are three doubles, and the nine
// doubles of an eigenvector set hold three unit vectors one after the other.
// The functions allocate nothing and may be called from any thread.

// Eigenvalues, largest first. Returns false when the matrix has a non-finite
// entry or an eigenvalue comes out infinite or NaN; the three values are
// computed and written in every case.
bool SymmetricEigenvalues3(const double matrix[9], double eigenvalues[3]);

// A unit eigenvector of the matrix for the given eigenvalue, from the longest
// cross product of two rows of (A - eigenvalue I). False when no such vector
// can be formed (all the cross products vanish).
bool SymmetricEigenvector3(const double matrix[9], double eigenvalue, double vector[3]);

// Three orthonormal eigenvectors for eigenvalues sorted largest first. The
// most separated eigenvalue comes first; the other two are solved in the
// plane orthogonal to its vector, larger first. Writes the eigenvalues in
// that order with their vectors. False when the first vector, or a vector
// orthogonal to it, cannot be formed.
bool SymmetricEigenDecomposition3(const double matrix[9], const double sortedEigenvalues[3],
                                  double eigenvalues[3], double vectors[9]);
