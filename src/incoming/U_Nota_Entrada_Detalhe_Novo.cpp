#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"

#include "db/DataSource.h"
#include "module/U_NOVRA.h"

#include <QGridLayout>

TF_Nota_Entrada_Detalhe_Novo *F_Nota_Entrada_Detalhe_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));

    auto *grade = new QGridLayout(Panel_Client);
    int linha = 0;
    auto rotulo = [&](const QString &texto) {
        auto *l = new TLabel(Panel_Client, texto);
        grade->addWidget(l, linha, 0);
        return l;
    };
    auto edit = [&](const char *nome, int coluna = 1) {
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(e, linha, coluna);
        return e;
    };
    auto lupa = [&](const char *nome) {
        auto *b = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(b, linha, 2);
        return b;
    };
    rotulo(QStringLiteral("Empresa"));
    DBEdit5 = edit("DBEdit5");
    b_empresa = lupa("b_empresa");
    ++linha;
    rotulo(QStringLiteral("Categoria"));
    DBEdtCategoria = edit("DBEdtCategoria");
    b_categoria = lupa("b_categoria");
    ++linha;
    Label1 = rotulo(QStringLiteral("Fornecedor"));
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit1 = edit("DBEdit1");
    DBEdtCNPJPessoa = edit("DBEdtCNPJPessoa", 3);
    DBText1 = new TDBText(Panel_Client);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    grade->addWidget(DBText1, linha, 4);
    ++linha;
    rotulo(QStringLiteral("Modelo"));
    DBEdtModeloDocumento = edit("DBEdtModeloDocumento");
    ++linha;
    rotulo(QStringLiteral("Série"));
    DBEdtSerie = edit("DBEdtSerie");
    ++linha;
    rotulo(QStringLiteral("Número"));
    DBEdtNumero = edit("DBEdtNumero");
    ++linha;
    rotulo(QStringLiteral("Emissão"));
    dbDataEmissao = new TDBDateEdit(Panel_Client);
    dbDataEmissao->setObjectName(QStringLiteral("dbDataEmissao"));
    grade->addWidget(dbDataEmissao, linha, 1);
    ++linha;
    rotulo(QStringLiteral("Entrada"));
    DBDateEdit1 = new TDBDateEdit(Panel_Client);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    grade->addWidget(DBDateEdit1, linha, 1);
    ++linha;
    rotulo(QStringLiteral("Chave de Acesso"));
    DBEdtChaveAcesso = edit("DBEdtChaveAcesso");
    imgChaveValidaSefaz = new TImage(Panel_Client);
    imgChaveValidaSefaz->setObjectName(QStringLiteral("imgChaveValidaSefaz"));
    imgChaveValidaSefaz->setText(QStringLiteral("✔"));
    imgChaveValidaSefaz->setVisible(false);
    grade->addWidget(imgChaveValidaSefaz, linha, 2);
    ++linha;
    b_conferir_nota = new TBitBtn(Panel_Client, QStringLiteral("&Fechar Nota"));
    b_conferir_nota->setObjectName(QStringLiteral("b_conferir_nota"));
    grade->addWidget(b_conferir_nota, linha, 1);
    ++linha;
    PageControl2 = new TPageControl(Panel_Client);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *dados = new TTabSheet(PageControl2, QStringLiteral("Dados"));
    dados->setObjectName(QStringLiteral("TabSheetDados"));
    TabSheetItens = new TTabSheet(PageControl2, QStringLiteral("I&tens"));
    TabSheetItens->setObjectName(QStringLiteral("TabSheetItens"));
    grade->addWidget(PageControl2, linha, 0, 1, 5);

    Q_ContaContabil = NovaQuery(this, QStringLiteral("Q_ContaContabil"),
                                QStringLiteral("SELECT /*PRG #1754*/ DISTINCT CC.CODIGO_CONTA_CONTABIL,\n"
                                               "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
                                               "                          WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) THEN 1 ELSE 0 END POSSUI_OBJETO_CUSTO,\n"
                                               "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO\n"
                                               "  FROM NOVRA_GER.EMPENHO_CONTA EC\n"
                                               "  JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CONTA = EC.CONTA AND CC.CODIGO_EMPRESA = EC.CODIGO_EMPRESA\n"
                                               " WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_NumeroNFe = NovaQuery(this, QStringLiteral("Q_NumeroNFe"),
                            QStringLiteral("SELECT /*PRG #1754*/ NOVRA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO) NUMERO FROM DUAL"));
    qryOrdCompAnimais = NovaQuery(this, QStringLiteral("qryOrdCompAnimais"),
                                  QStringLiteral("SELECT /*PRG #1754*/ G.* FROM NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO G\n"
                                                 " WHERE G.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY G.ID_NOTA_ENTRADA_ORD_COMP_GADO"));
}

void TF_Nota_Entrada_Detalhe_Novo::LigaNota(TDataSource *nota)
{
    m_nota = nota;
    // The note the detail saves, also when a hidden import posts it without opening the form.
    MainTable = dynamic_cast<TQuery *>(nota->DataSet());
    const std::pair<TDBEdit *, const char *> campos[] = {
        {DBEdit5, "CODIGO_EMPRESA"}, {DBEdtCategoria, "SEQUENCIAL_CATEGORIA_ENTRADA"}, {DBEdtModeloDocumento, "CODIGO_MODELO_DOCUMENTO"},
        {DBEdtSerie, "SERIE"},       {DBEdtNumero, "NOTA_ENTRADA"},                    {DBEdtChaveAcesso, "CHAVE_ACESSO_NFE"},
    };
    for (const auto &[e, c] : campos) {
        e->SetDataSource(nota);
        e->SetDataField(QString::fromLatin1(c));
    }
    DBDateEdit1->SetDataSource(nota);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_ENTRADA"));
    dbDataEmissao->SetDataSource(nota);
    dbDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    DBEdit1->SetDataSource(nota);
    DBEdtCNPJPessoa->SetDataSource(nota);
    DBText1->SetDataSource(nota);
    HabilitaFornecedorOuCliente(0);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao)
{
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    if (!MainTable)
        return false;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ VALIDAR_EMISSAO_ORDEM_COMPRA FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(QString &situacao, double sequencial_nota)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                         "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota);
    q->Open();
    situacao = q->IsEmpty() ? QStringLiteral("D") : q->Fields(0)->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil()
{
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ContaContabil->Open();
}
