#include "core/ahp.h"

#include "core/eigenvalues.h"
#include "core/eigenvector.h"
#include "core/fault_check.h"

#include <string>
#include <utility>

namespace tavimo::core {

void CalcAhpWeights(Matrix& prefMatrix, Vector& result, Int16& eigenvectorStatus)
{
    const char* const routine = "CalcAhpWeights";
    const FaultCheck checked(routine);
    const Int16 n = toInt16(prefMatrix.rowUpperBound() + 1, routine);
    if (n < 2)
        throw std::invalid_argument("The preference matrix has order " + std::to_string(n) +
                                    "; AHP weights need at least 2 criteria.");
    const Int16 resultUpper = toInt16(3 * n, routine);

    Vector wr(n);
    Vector wi(n);
    Matrix preferences; // EigenValues destroys prefMatrix; the eigenvector needs the values
    CopyMatrix(prefMatrix, preferences);

    if (EigenValues(prefMatrix, wr, wi) != STATUS_OK)
        throw ConvergenceError("The eigenvalues of the preference matrix could not be computed "
                               "(no convergence after 30 iterations).");

    // The largest real part; on a tie the lowest index wins.
    double principalEigenvalue = wr(0);
    for (Int16 i = 1; i < n; ++i)
        if (wr(i) > principalEigenvalue)
            principalEigenvalue = wr(i);

    Vector x(n);
    const Int16 status = PrincipalEigenvector(preferences, principalEigenvalue, x);
    // CR depends only on the principal eigenvalue and n, so it is reported whether or not
    // the eigenvector passed its residual test: a failed test says nothing about consistency,
    // and a CR of 0 would tell the analyst the matrix is perfectly consistent.
    const double cr = CalcConsistencyRatio(wr, principalEigenvalue);
    const double sum = SumVector(x);

    // Filled aside and moved in, so that a fault leaves the caller's result as it was.
    Vector filled(resultUpper + 1);
    for (Int16 i = 0; i < n; ++i) {
        filled(i) = wr(i);
        filled(eigenvectorIndex(n, i)) = x(i);
        if (sum != 0)
            filled(weightIndex(n, i)) = checked.divide(x(i), sum);
    }
    filled(consistencyRatioIndex(n)) = cr;
    result = std::move(filled);
    eigenvectorStatus = status;
}

void CalcAhpWeights(Matrix& prefMatrix, Vector& result)
{
    Int16 eigenvectorStatus = STATUS_OK;
    CalcAhpWeights(prefMatrix, result, eigenvectorStatus);
}

double randomIndex(int n)
{
    // Saaty's random consistency indices, orders 3 to 9; 1.50 beyond.
    static constexpr double kRandomIndex[] = {0.52, 0.90, 1.12, 1.24, 1.32, 1.41, 1.45};
    if (n < 3)
        throw std::invalid_argument("The random consistency index is defined from order 3 on.");
    return n <= 9 ? kRandomIndex[n - 3] : 1.50;
}

double CalcConsistencyRatio(const Vector& eigenvalues, double principalEigenvalue)
{
    const FaultCheck checked("CalcConsistencyRatio");
    const Int16 n = toInt16(eigenvalues.upperBound() + 1, "CalcConsistencyRatio");
    // A matrix of order 1 or 2 is always consistent.
    if (n <= 2)
        return 0;
    const double ci = checked.divide(checked(principalEigenvalue - n), n - 1);
    return checked.divide(ci, randomIndex(n));
}

double SumVector(const Vector& v)
{
    const FaultCheck checked("SumVector");
    const int upper = v.upperBound();
    double sum = 0;
    for (int i = 0; i <= upper; ++i)
        sum = checked(sum + v(i));
    return sum;
}

} // namespace tavimo::core
