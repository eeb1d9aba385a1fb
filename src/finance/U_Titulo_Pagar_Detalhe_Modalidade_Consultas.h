#pragma once
// The bank fields of the modality form's sheets: the favoured's bank edit of each credit, DOC
// and DDA sheet with its search button and exit variant, and the slip's bank and barcode type of
// each title-liquidation sheet with their labels, buttons and key rules.
#include <QList>
#include <QString>
#include <QVariant>

class TDataSet;

// The favoured's bank the title's supplier gives into `banco`: the row's stored bank, else the
// supplier's, else the bank of one active account of the supplier's entity; Null when none has
// one. False (nothing proposed) without the title or its supplier.
bool BancoPropostoDoFornecedor(TDataSet *modalidade, QVariant &banco);
// The registry name of a bank (empty for none or an unknown code), with an extra condition.
QString NomeBanco(const QVariant &codigo, const QString &condicao = QString());

namespace modalidade {

enum class SaidaCredito {
    Nome,          // the name, a failing lookup ignored
    NomeDDA,       // the same, and the DDA slip-data panel follows the bank
    NomeNaoZero,   // the name only for a bank other than 0, a failing lookup ignored
    NomeOuVazio,   // the name, or empty without a bank
    NomeBB,        // the same, the name kept without a bank; bank 1 drops the clearing chamber
    NomeBradesco,  // the same, an unknown bank reported and kept
    Localizado,    // an unknown bank reported, the name emptied, the focus held
    Nenhuma,       // the DOC sheet: only its search names the bank
};

struct TBancoCredito {
    QString aba;
    QString pagina;  // the sheet the edit is on
    QString edit;
    QString botao;
    SaidaCredito saida;
};
const QList<TBancoCredito> &BancosCredito();
const TBancoCredito *BancoCreditoDoEdit(const QString &edit);
// The credit sheet's own entry of a bank tab.
const TBancoCredito *BancoCreditoDaAba(const QString &aba);

// When F3 in an edit presses its button.
enum class TeclaF3 { Nunca, EditHabilitado, BotaoHabilitado, BotaoVisivel };

struct TBancoLiquidacao {
    QString aba;
    QString banco, rotuloBanco, pesquisaBanco;
    TeclaF3 f3Banco;
    QString tipo, rotuloTipo, pesquisaTipo;
    TeclaF3 f3Tipo;
    QString cadastro;   // its "Cadastrar Bancos" button
    bool estrito;       // lookup failures reach the error handler
    bool avisaBanco;    // an unknown bank is reported
};
const QList<TBancoLiquidacao> &BancosLiquidacao();
const TBancoLiquidacao *BancoLiquidacaoDaAba(const QString &aba);

}  // namespace modalidade
