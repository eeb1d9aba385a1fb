// The last step of the bank mapping: a new row's favoured party from the title's supplier or its
// own favoured party, the Itaú drawer and payer, and the favoured data cleared again where the
// chosen payment form shows none. Later steps override earlier ones, so their order matters.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar.h"

using namespace modalidade;

namespace {

bool vazio(TField *f) { return f->IsNull() || f->AsString().isEmpty(); }

// The panels (or bank tabs) whose being shown makes a new row take the supplier's name, and
// those that make it take the supplier's identification.
const char *const comNome[] = {"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander", "pnlFavorecidoUnb",
                               "pnlFavorecidoCtb", "TabBradesco", "TabBradescoCNAB240", "TabHSBC", "PnlFavorecidoSicoob"};
const char *const comIdentificacao[] = {"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                                        "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"};

struct TIndicador {
    int banco;
    Leiaute leiaute;
    const char *nome, *identificacao;
};
// What tells, per paying bank, that its tab shows the favoured's name and identification.
const TIndicador indicadores[] = {
    {1, Leiaute::Qualquer, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
    {33, Leiaute::Qualquer, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {41, Leiaute::Qualquer, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
    {237, Leiaute::Pagfor, "TabBradesco", "TabBradesco"},
    {237, Leiaute::Cnab240, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {341, Leiaute::Qualquer, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {356, Leiaute::Qualquer, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {399, Leiaute::Qualquer, "TabHSBC", "TabHSBC"},
    {409, Leiaute::Qualquer, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
    {422, Leiaute::Qualquer, "PnlSafraFavorecido", "PnlSafraFavorecido"},
    {637, Leiaute::Qualquer, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
    {745, Leiaute::Qualquer, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
    {756, Leiaute::Qualquer, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecido()
{
    TDataSet *ds = MainTable;
    TDataSet *titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    if (!ds || !ds->Active() || !titulo || !titulo->Active())
        return;
    const bool insere = ds->State() == TDataSetState::dsInsert;
    if (!insere && ds->State() != TDataSetState::dsEdit)
        return;
    // A bank tab counts by its tab, any other control by its own Visible flag.
    auto mostrado = [this](const char *nome) {
        QWidget *w = Controle(QString::fromLatin1(nome));
        if (auto *aba = qobject_cast<TTabSheet *>(w))
            return aba->TabVisible();
        return Visivel(w);
    };
    auto algum = [&](const auto &nomes) {
        for (const char *n : nomes)
            if (mostrado(n))
                return true;
        return false;
    };
    auto f = [ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    auto t = [titulo](const char *c) { return titulo->FieldByName(QString::fromLatin1(c)); };
    auto copia = [&](const char *destino, const char *origem) { f(destino)->SetAsString(t(origem)->AsString()); };

    // 1. The supplier's name.
    if (insere && vazio(f("RAZAO_SOCIAL_FAVORECIDO")) && algum(comNome))
        copia("RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR");
    // 2. Itaú: the drawer is the favoured party, the payer the title's company.
    const bool itau = mostrado("pnlFavorecidoItau");
    if (itau) {
        Q_EmpresaLocal->Close();
        Q_EmpresaLocal->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(t("CODIGO_EMPRESA_LOCAL")->Value());
        Q_EmpresaLocal->Open();
        if (vazio(f("RAZAO_SOCIAL_SACADOR")))
            f("RAZAO_SOCIAL_SACADOR")->SetValue(f("RAZAO_SOCIAL_FAVORECIDO")->Value());
        if (!Q_EmpresaLocal->IsEmpty() && vazio(f("RAZAO_SOCIAL_PAGADOR"))) {
            f("RAZAO_SOCIAL_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
            f("TIPO_PESSOA_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
            f("CNPJ_CPF_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName(QStringLiteral("CGC"))->Value());
        }
    }
    // 3. The supplier's identification.
    if (insere && vazio(f("CNPJ_CPF_FAVORECIDO")) && algum(comIdentificacao)) {
        copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR");
        copia("CNPJ_CPF_FAVORECIDO", "CGC_FORNECEDOR");
    }
    // 4. Itaú: the drawer's identification.
    if (itau && vazio(f("CNPJ_CPF_SACADOR"))) {
        f("TIPO_PESSOA_SACADOR")->SetValue(f("TIPO_PESSOA_FAVORECIDO")->Value());
        f("CNPJ_CPF_SACADOR")->SetValue(f("CNPJ_CPF_FAVORECIDO")->Value());
    }
    if (!insere)
        return;
    // 5. A title with a favoured party of its own pays that party, whatever 1 and 3 wrote.
    if (t("CODIGO_FAVORECIDO")->AsFloat() != 0) {
        const std::pair<const char *, const char *> dados[] = {
            {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"}, {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
            {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"}, {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
            {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"}, {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
            {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"}, {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}};
        for (const auto &d : dados)
            copia(d.first, d.second);
    }
    // 6 and 7. Cleared again where the paying bank's tab shows no favoured data.
    const int banco = f("CODIGO_BANCO_MODALIDADE")->AsInteger();
    for (const TIndicador &i : indicadores) {
        if (i.banco != banco || !LeiauteConfere(i.leiaute, banco, leiaute_pagfor))
            continue;
        if (!f("RAZAO_SOCIAL_FAVORECIDO")->IsNull() && !mostrado(i.nome))
            f("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        if (!f("CNPJ_CPF_FAVORECIDO")->IsNull() && !mostrado(i.identificacao)) {
            f("TIPO_PESSOA_FAVORECIDO")->Clear();
            f("CNPJ_CPF_FAVORECIDO")->Clear();
        }
        break;
    }
}
