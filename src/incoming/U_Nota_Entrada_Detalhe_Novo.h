#pragma once
// "Detalhes Nota Entrada": the editor of the workspace's current incoming invoice. It binds its
// header to the workspace's DS_Nota_Entrada and inserts, edits and posts that row; the record's
// saving rules read its public fields, its close button and issuer label, its queries and its
// edits. It works the same shown or hidden (the unattended imports save through it).
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(QWidget *owner = nullptr);

    // What the payables list reads while it works on a title of the note.
    QString flag;  // "Adiciona", "AdicionaImpostoRetido" or "Modifica"
    QString InsereDataVencimentoTitulo;

    // Read by the saving rules.
    QString ErroChaveAcessoSefaz;  // the key's situation at the tax authority
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = false;

    TLabel *Label1;             // "Fornecedor" or "Cliente"
    TDBEdit *DBEdit1;           // issuer code
    TDBEdit *DBEdtCNPJPessoa;   // issuer CNPJ
    TDBText *DBText1;           // issuer name
    TDBEdit *DBEdit5;           // company
    TSpeedButton *b_empresa;
    TDBEdit *DBEdtCategoria;
    TSpeedButton *b_categoria;
    TDBDateEdit *DBDateEdit1;   // entry date
    TDBDateEdit *dbDataEmissao;
    TDBEdit *DBEdtSerie;
    TDBEdit *DBEdtModeloDocumento;
    TDBEdit *DBEdtChaveAcesso;
    TDBEdit *DBEdtNumero;
    TBitBtn *b_conferir_nota;   // "&Reabrir Nota" while the note is closed
    TPageControl *PageControl2;
    TTabSheet *TabSheetItens;
    TImage *imgChaveValidaSefaz;

    TQuery *Q_ContaContabil;
    TQuery *Q_NumeroNFe;
    TQuery *qryOrdCompAnimais;

    // Binds the header to the workspace's note.
    void LigaNota(TDataSource *nota);
    // 1: client mode (a customer's return), otherwise supplier mode.
    void HabilitaFornecedorOuCliente(int Devolucao);
    // The category of the note validates the issue dates of its purchase orders.
    bool validar_emissao_compra();
    // The situation of the note's NF-e ("D" when it has none).
    void retornaSituacaoNfe(QString &situacao, double sequencial_nota);
    // The ledger account of the note's commitment into Q_ContaContabil.
    void verifica_conta_contabil();

private:
    TDataSource *m_nota = nullptr;
};

extern TF_Nota_Entrada_Detalhe_Novo *F_Nota_Entrada_Detalhe_Novo;
