#pragma once
// "Detalhes Documentos Relacionados": one row of the incoming invoice's related documents,
// edited on the detail's ds_DocumentosRelacionados. One tab per kind of document; the lookups
// write straight into the row and the save runs the detail's saving rules.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

#include <QVariant>

class TDataSource;

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(QWidget *owner = nullptr);
    ~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() override;

    TPageControl *pc_Notas;
    TTabSheet *ts_nota_entrada;
    TTabSheet *ts_nota_saida;
    TTabSheet *TabNFP;
    TTabSheet *TabNP;
    TTabSheet *TabCTe;

    // "Nota Entrada"
    TDBEdit *edt_fornecedor_cliente_ne;
    TSpeedButton *b_fornecedor_cliente_ne;
    TDBEdit *edt_numero_nota_ne;
    TSpeedButton *b_numero_nota_ne;
    TLabel *lblValorRateio;
    TDBEdit *DBEditValorRateio;
    // "Nota Saída"
    TDBEdit *edt_romaneio_ns;
    TSpeedButton *b_romaneio_ns;
    TDBEdit *edt_numero_nota_ns;
    TSpeedButton *b_numero_nota_ns;
    TDBText *DBTextClienteNS;
    // "Recebimento de Gado"
    TDBEdit *edtforn;
    TSpeedButton *B_FORN;
    TDBEdit *EDTnfp;
    TSpeedButton *BT_NFP;
    TDBEdit *edtSerie;
    TDBEdit *Editvalor;
    TDBEdit *edtRecebimento;
    TSpeedButton *b_recebimento;
    // "Nota Fiscal Produtor"
    TDBLookupComboBox *DBLookupComboBox1;
    TQuery *Q_modeloDocumentoFiscal;
    TDBComboBox *DBComboBox1;
    TDBEdit *DBEdit10ChaveAcesso;
    TDBEdit *DBEdit1;
    TDBEdit *DBEdit8;
    TDBEdit *DBEdit2;
    TSpeedButton *SpeedButton3;
    TDBEdit *DBEdit3;
    TSpeedButton *SpeedButton12;
    TDBDateEdit *DBDateEmissaoNP;
    // "CT-e"
    TDBEdit *edtNumeroCTe;
    TSpeedButton *spbBuscaCTe;

    // What the editor remembers while it is open.
    QString sql_busca;
    QVariant result;
    QString seq_anterior, seq_atual;
    QString cgc_anterior, cgc_atual;
    QString rom_anterior, rom_atual;
    QVariant nota_entrada_relacionada;
    QVariant nota_saida_relacionada;
    double vPecuaristaOld = 0;

    // The cattle ranchers: entities of the entity type of code 5 (FROM text, alias E).
    static QString PecuaristasFrom();
    // Asked by the save that expanded a load list: the editor closes after it, and the row that
    // carried only the load list goes inside the same transaction.
    void SolicitaFechamento();

    // Binds the controls to the detail's row.
    void LigaDocumentos(TDataSource *documentos);

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void pc_NotasChange(QObject *sender);
    void limparCampos();
    void b_pesquisaClick(TDBEdit *edit, const QString &sql, QObject *sender, int resultField);

    void edt_fornecedor_cliente_neEnter(QObject *sender);
    void edt_fornecedor_cliente_neExit(QObject *sender);
    void b_fornecedor_cliente_neClick(QObject *sender);
    void edt_numero_nota_neEnter(QObject *sender);
    void edt_numero_nota_neExit(QObject *sender);
    void b_numero_nota_neClick(QObject *sender);
    void edt_romaneio_nsEnter(QObject *sender);
    void edt_romaneio_nsExit(QObject *sender);
    void b_romaneio_nsClick(QObject *sender);
    void edt_numero_nota_nsEnter(QObject *sender);
    void edt_numero_nota_nsExit(QObject *sender);
    void b_numero_nota_nsClick(QObject *sender);

    void B_FORNClick(QObject *sender);
    void edtfornExit(QObject *sender);
    void BT_NFPClick(QObject *sender);
    void EDTnfpExit(QObject *sender);
    void b_recebimentoClick(QObject *sender);
    void edtRecebimentoExit(QObject *sender);
    void DBLookupComboBox1CloseUp(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void DBEdit2Enter(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void SpeedButton12Click(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void spbBuscaCTeClick(QObject *sender);
    void edtNumeroCTeEnter(QObject *sender);
    void edtNumeroCTeExit(QObject *sender);

private:
    void montaTela();
    TDataSet *linha() const;
    TDataSet *nota() const;
    void preparaProdutor(bool nova);
    QString tipoNota() const;
    double fornecedorAtual() const;
    double notaAtual() const;
    double entidadeEmitente() const;
    static QString cteDisponiveis(const QString &colunas);
    TDataSource *m_documentos = nullptr;
    bool m_fechar = false;
    bool m_exibindo = false;
    QVariant m_fecharLinha;
};

extern TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
