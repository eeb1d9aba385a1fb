#pragma once
// The freight payment of a load list: who pays, sight or term, contract, advance, bank account or
// payment institution, and the breakdown of the contract into components and, on term,
// instalments. A payment is checked as a whole and stored in one transaction with its children.
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

struct TComponentePagamentoFrete {
    QString tipo;  // code of NOVRA_FIS.V_TIPO_COMPONENTE_FRETE; 99 needs a description
    QVariant valor;
    QString descricao;
};

struct TParcelaPagamentoFrete {
    QDate vencimento;
    QVariant valor;
};

class TPagamentoFrete {
public:
    double id = 0;  // 0 until stored
    double romaneio = 0;
    QVariant responsavel, tipo, valorTotal, banco, contrato;
    QString cnpj, agencia, digito, pix;
    double adiantamento = 0;
    int altoDesempenho = 0, permiteAnteciparAdiantamento = 0;
    QString antecipacaoParcela = QStringLiteral("0");
    std::vector<TComponentePagamentoFrete> componentes;
    std::vector<TParcelaPagamentoFrete> parcelas;

    // The first refusal of the record's own fields, empty when it may be posted.
    QString VerificaRegistro() const;
    // The first refusal of the whole payment (components against the contract, instalments plus
    // advance against it on term), empty when it may be left.
    QString VerificaFechamento() const;
    static QString VerificaComponente(const TComponentePagamentoFrete &c);
    // `anteriores`: the payment's other instalments.
    static QString VerificaParcela(const TParcelaPagamentoFrete &p, const std::vector<TParcelaPagamentoFrete> &anteriores);

    // Every check, then the payment, its components and its instalments in one transaction:
    // all land or none does. Returns the refusal, empty when stored.
    QString Grava();
    static TPagamentoFrete Carrega(double id);
    // The payment with its components and instalments, in one transaction.
    static void Exclui(double id);
};

#include "vcl/Controls.h"
#include "vcl/Forms.h"

class QTableWidget;

// "Detalhes Pagamento de Frete": one payment with its components and instalments, stored by
// "Grava" only when the whole payment passes its checks.
class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TForm {
public:
    TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QWidget *owner, const TPagamentoFrete &pagamento);

    TEdit *edtResponsavel, *edtValorContrato, *edtValorAdiantamento, *edtValorTotal, *edtCNPJ, *edtBanco, *edtAgencia, *edtDigito, *edtChavePix;
    TComboBox *cmbTipoPagamento, *cmbAntecipacao;
    TCheckBox *chkPermiteAntecipar, *chkAltoDesempenho;
    QTableWidget *grdComponentes, *grdParcelas;
    TButton *B_Grava, *B_Sair;
    TPagamentoFrete pagamento;

    // The screen's values into `pagamento`.
    void LeTela();
    void B_GravaClick();
};
