// The billing workspace's distribution button: the meat trader's split by quantity ("A") or by
// quantity and weight ("M").
#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "billing/U_Faturamento.h"

#include <memory>

void TF_Faturamento::b_distribuirClick(QObject *)
{
    const QString modo = Q_Parametros->Active() ? Q_Parametros->FieldByName(QStringLiteral("DISTRIBUICAO_MARCHANT"))->AsString() : QString();
    if (modo == QLatin1String("A")) {
        std::unique_ptr<TF_DistribuicaoMarchant> f(new TF_DistribuicaoMarchant(nullptr));
        F_DistribuicaoMarchant = f.get();
        f->ShowModal();
    } else if (modo == QLatin1String("M")) {
        std::unique_ptr<TF_DistribuicaoMarchantPeso> f(new TF_DistribuicaoMarchantPeso(nullptr));
        F_DistribuicaoMarchantPeso = f.get();
        f->ShowModal();
    }
}
