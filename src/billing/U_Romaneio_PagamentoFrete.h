#pragma once
// The freight payment of a load list: who pays, sight or term, contract, advance, bank account or
// payment institution, and the breakdown of the contract into components and, on term,
// instalments. A payment is checked as a whole and stored in one transaction with its children.
#include <QDate>
#include <functional>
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

#include "framework/C_DetailGrid.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"

class QTableWidget;

// What the three payment dialogs share: their values are the caller's until "Grava" passes the
// dialog's checks; leaving with unsaved changes asks first.
class TDialogoPagamentoFrete : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TDialogoPagamentoFrete(QWidget *owner);
    bool gravado = false;
    bool alterado = false;
    void FormCloseQuery(bool &canClose) override;

protected:
    // Changes of these controls count as unsaved changes.
    void Observa(const QList<QWidget *> &controles);
    // Shows the refusal and stops the save.
    [[noreturn]] void Recusa(const QString &mensagem);
};

// "Detalhes Componentes do Pagamento do Frete".
class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TDialogoPagamentoFrete {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioCompPagFrete(QWidget *owner, const TComponentePagamentoFrete &componente);
    TComboBox *cmbTipo;
    TEdit *edtValorComponente, *edtDescricao;
    TComponentePagamentoFrete componente;
    void FormShow() override;
    void Grava() override;
    // The description is typed only for type 99; another type clears it.
    void cmbTipoChange();
};

// "Detalhes Informações do Pagamento a Prazo". `outras`: the payment's other instalments;
// `vencimentoAnterior`: the row's due date before this edit (invalid for a new row).
class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TDialogoPagamentoFrete {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(QWidget *owner, const TParcelaPagamentoFrete &parcela, const std::vector<TParcelaPagamentoFrete> &outras);
    TcxDateEdit *edtVencimento;
    TSpeedButton *btnLimpaVencimento, *btnHoje;
    TEdit *edtValorParcela;
    TParcelaPagamentoFrete parcela;
    void Grava() override;
    QDate Vencimento() const;

private:
    std::vector<TParcelaPagamentoFrete> m_outras;
    QDate m_vencimentoAnterior;
};

// "Detalhes Pagamento de Frete": one payment; its components and instalments are edited in
// their own dialogs and stored with it by "Grava", all in one transaction, only when the whole
// payment passes its checks.
class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TDialogoPagamentoFrete {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QWidget *owner, const TPagamentoFrete &pagamento, const QString &mascaraCnpj = QString());

    TEdit *edtResponsavel, *edtValorContrato, *edtValorAdiantamento, *edtValorTotal, *edtCNPJ, *edtBanco, *edtAgencia, *edtDigito, *edtChavePix;
    TSpeedButton *btnResponsavel, *btnBanco;
    TLabel *lblResponsavel, *lblBanco;
    TComboBox *cmbTipoPagamento, *cmbAntecipacao;
    TCheckBox *chkPermiteAntecipar, *chkAltoDesempenho;
    TPageControl *pgcDetalhes;
    TTabSheet *tbsComponentes, *tbsParcelas;
    QTableWidget *grdComponentes, *grdParcelas;
    TSpeedButton *B_AddComp, *B_ModComp, *B_ExcluiComp, *B_AddParcela, *B_ModParcela, *B_ExcluiParcela;
    TPagamentoFrete pagamento;

    // The screen's values into `pagamento`.
    void LeTela();
    void FormShow() override;
    void Grava() override;

    void edtResponsavelExit();
    void btnResponsavelClick();
    void edtBancoExit();
    void btnBancoClick();
    // Bank, agency or digit left: an account clears the institution's CNPJ.
    void ContaExit(TEdit *campo);
    // The CNPJ left: an institution clears the account.
    void edtCNPJExit();
    // The payment type chosen or left: instalments and advance only on term.
    void cmbTipoPagamentoChange();
    // The advance left: its anticipation only with an advance.
    void edtValorAdiantamentoExit();
    void B_AddCompClick();
    void B_ModCompClick();
    void B_ExcluiCompClick();
    void B_AddParcelaClick();
    void B_ModParcelaClick();
    void B_ExcluiParcelaClick();

private:
    void MostraComponentes();
    void MostraParcelas();
    void HabilitaAntecipacao();
    int TipoPagamento() const;
    QString Cnpj() const;
    void BuscaNome(TEdit *codigo, TLabel *nome, const QString &sql, const QString &recusa);
    void PesquisaCodigo(TEdit *codigo, const QString &sql, const std::function<void()> &sai);
    // Deletes the current row of a child list after asking.
    template <class T> void ExcluiLinha(std::vector<T> &lista, QTableWidget *grade, QWidget *botao);
    QStringList m_tiposComponente;  // "code - description" by code
};
