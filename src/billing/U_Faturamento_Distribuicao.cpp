// The billing workspace's distribution button: the meat trader's split by quantity ("A"), by
// quantity and weight ("M"), or the per-client invoice generation (any other value).
#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Gera_Nota_Saida.h"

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
    } else {
        AbreGeraNotaSaida();
    }
}

void TF_Faturamento::AbreGeraNotaSaida()
{
    Timer1->SetEnabled(false);
    struct Religa {
        TF_Faturamento *f;
        ~Religa() { f->ReativaTimer(); }
    } religa{this};
    std::unique_ptr<TF_Gera_Nota_Saida> f(new TF_Gera_Nota_Saida(this));
    F_Gera_Nota_Saida = f.get();
    f->ShowModal();
}
