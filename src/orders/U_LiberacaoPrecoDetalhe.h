/*
 * Declares the data-bound form for one release on top of TF_DetailGrid5: widgets bound to fields,
 * one lookup query, exit and click handlers, and methods that suggest a table and a condition. It
 * reaches outward through Lista, a pointer to the release list form, and through
 * vLiberacaoTelaPedido, which holds records of the same type the order detail hands over.
 */
#pragma once
// One price release, edited through the release list's query: looks up what the user types,
// proposes a table and a condition, fetches the table price, warns early about the bands, and
// takes over an order item's data when the order asks for a release.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "orders/U_LiberacaoPrecoPedido.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <vector>

// Lista is just a pointer, so this declaration is enough here. A source file that calls into the
// list form has to include its full class.
class TF_LiberacaoPreco;

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoDetalhe(QWidget *owner = nullptr);

    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    bool Ativo = false;
    TF_LiberacaoPreco *Lista = nullptr;

    // These widget pointers have no initialiser, unlike Lista and Ativo, so they are indeterminate
    // until the constructor assigns them and must not be read before that.
    TPanel *Panel1, *Panel2, *Panel3;
    TDBEdit *DBEdit3, *DBEdit1, *DBEdit5, *DBEdit6, *DBEdit2, *DBEdit9, *DBEdit4, *DBEdit8, *DBEdit7;
    TDBText *DBText3, *DBText1, *DBText5, *DBText6, *DBText2, *DBText4, *DBText8, *DBText7;
    TSpeedButton *SpeedButton2, *SpeedButton8, *SpeedButton3, *SpeedButton4, *SpeedButton1;
    TDBCheckBox *ckhLiberarRede, *DBChk_VendaLiberada, *cxDBCheckBox1, *AdrockDBCheckBox1;
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TQuery *Q_Entidade;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;

    void SpeedButton2Click(QObject *sender);
    void SpeedButton8Click(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void SpeedButton4Click(QObject *sender);
    void SpeedButton1Click(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void DBEdit5Exit(QObject *sender);
    void DBEdit6Exit(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void AdrockDBDateTimeEdit1Exit(QObject *sender);
    void DBEdit4Exit(QObject *sender);
    void AdrockDBCheckBox1Click(QObject *sender);
    void cxDBCheckBox1Click(QObject *sender);

    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void HabilitaCondicao(bool habilita);
    void HabilitaQuantidadePrevista(bool habilita);
    void CarregaDadosPedido();

private:
    TDataSource *DS_MainTable;
    TField *campo(const char *nome) const;
    bool editando() const;
    bool inserindo() const;
    void garanteEdicao();
    bool descentralizada() const;
    QVariant empresaLista() const;
    void regraCheck(TDBCheckBox *check, TDBEdit *edit, const char *valor);
    QList<QWidget *> cabecalho() const;
};
