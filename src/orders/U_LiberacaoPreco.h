#pragma once
// Price releases: a client may buy a product below its table price when the reduction lies in
// one of the approval bands of the user who saves it (or the user holds the out-of-band right).
// The release list owns the release query; the detail form and the spreadsheet edit through it.
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_EntryGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <optional>

class TF_LiberacaoPrecoDetalhe;
class TF_LiberacaoPrecoProduto;

namespace liberacao_preco {

enum class Aprovacao { NaFaixa, ForaDaFaixa, Recusada };
struct ResultadoFaixa {
    Aprovacao aprovacao = Aprovacao::Recusada;
    QString mensagem;  // the refusal's warning
};
// The user's bands against a reduction from anterior to liberado (anterior above liberado): the
// first band that covers it approves; none covering approves out of band only with the right.
ResultadoFaixa VerificaFaixaLiberacao(double anterior, double liberado);
// The connected user's out-of-band right, read afresh.
bool PermiteForaFaixa();

struct PrecoTabela {
    double preco = 0;
    double precoCusto = 0;
    QVariant vendaLiberada;
};
// The product's price in the table for a condition and a sold quantity; nothing when the product
// is not in the table.
std::optional<PrecoTabela> ConsultaPrecoTabela(const QVariant &tabela, const QVariant &produto, const QVariant &condicao, double quantidade);
// Whether the condition may be used with the table for the client.
bool CondicaoValidaTabela(const QVariant &cliente, const QVariant &tabela, const QVariant &condicao);
// The conditions CondicaoValidaTabela accepts for :CLIENTE and :TABELA (code and description).
QString SqlCondicoesValidas(bool soPrincipal = false);
// Companies the user may see: code and "(nn) name".
QString SqlEmpresas(bool comTodas);
// The table of a number, of the company when tables belong to companies.
QString SqlTabelaPorNumero(bool porEmpresa);

// Hands these screens to the order detail's "Liberar Preço de Venda" (done when the module loads).
void RegistraTelas();

void Aviso(const QString &texto);
void Erro(const QString &texto);

}  // namespace liberacao_preco

class TF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(QWidget *owner = nullptr);
    ~TF_LiberacaoPreco() override;

    TDBLookupComboBox *DBLookupComboBox1;
    TDBGrid *DBGrid1;
    TSpeedButton *SpeedButton1;  // "Planilha de Liberação"
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_Parametros;

    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    void MainTableAfterOpen(TDataSet *dataSet) override;
    void DBLookupComboBox1CloseUp();
    void SpeedButton1Click(QObject *sender);

    double EmpresaSelecionada() const;
    bool TabelaDescentralizada() const;
    void AbreParametros(const QVariant &empresa);

    void MainTableAfterInsert(TDataSet *dataSet);
    void MainTableBeforePost(TDataSet *dataSet);
};

extern TF_LiberacaoPreco *F_LiberacaoPreco;
extern TF_LiberacaoPrecoDetalhe *F_LiberacaoPrecoDetalhe;
