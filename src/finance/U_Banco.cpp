/*
 * Keeps the register of banks: TF_Banco lists them, and TF_Banco_Detalhe edits one bank with its
 * electronic payment data, cheque layout, barcode types, statement histories and financial
 * products. Both forms work on the same bank row: the list hands over its data source through
 * LigaLista() and its dataset with each new, change or delete request, and the cheque dialogs bind
 * to that source as well. Edits are cached and written with the SQL of the TUpdateSQL objects. The
 * child lists are separate queries by bank code, reopened when the detail form shows.
 */
#include "finance/U_Banco.h"

#include "db/DatabaseError.h"
#include "finance/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/U_TipoCodBar.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

TF_Banco *F_Banco = nullptr;
// Created by TF_Banco::FormCreate() and set back to null when that list is destroyed; the list's
// click handlers test it before use.
TF_Banco_Detalhe *F_Banco_Detalhe = nullptr;

namespace {

// Splits at spaces and drops empty parts. In the lists below, adjoining literals are joined before
// the split, so a piece that is followed by another must end in a space, or the last name of one
// and the first of the next would fuse into a single column name.
QStringList colunas(const char *texto) { return QString::fromLatin1(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The columns the editor writes back; the others of the row are read and left to their screens.
const QStringList &colunasGravadas()
{
    // These names feed the SELECT, the UPDATE and the INSERT built in the TF_Banco constructor, so
    // a column added here takes part in all three. The list is built at the first call and shared
    // afterwards.
    static const QStringList c = colunas(
        "CODIGO_BANCO NOME HOME_PAGE BANCO_CORRESPONDENTE QUANTIDADE_LINHAS LARGURA DIGITO_IMPRESSORA_CHEQUE QUANTIDADE_CHEQUES "
        "IMPRESSAO_OITAVOS LINHA_VALOR COLUNA_VALOR LINHA_EXTENSO1 COLUNA_EXTENSO1 LINHA_EXTENSO2 COLUNA_EXTENSO2 LINHA_NOMINAL "
        "COLUNA_NOMINAL LINHA_DATA COLUNA_DATA LINHA_ANO COLUNA_ANO LINHA_VENCIMENTO COLUNA_VENCIMENTO DESCRICAO_VENCIMENTO "
        "ANO_QUANTIDADE_CASAS TIPO_NUMERACAO_BOLETO NUMERO_DOCUMENTO_BOLETO REMESSA_PAGAMENTO_ELETRONICO RETORNO_PAGAMENTO_ELETRONICO "
        "LEIAUTE_PAGFOR CODIGO_ISPB VERSAO_LEIAUTE_ARQUIVO_PAGFOR DENSIDADE_GRAVACAO_PAGFOR NUMERO_INICIAL_REMESSA_PAGFOR");
    return c;
}

// Without a control here: a new bank gets them, a change never touches them.
const QStringList &colunasSemControle()
{
    // These go into the SELECT and the INSERT but not into the UPDATE. Q_BancoAfterInsert() sets
    // the names starting with COLUNA_ to zero; the others, such as TAXA or CEP, get no default
    // there.
    static const QStringList c = colunas(
        "COLUNA_VALOR_CHEQUE2 COLUNA_EXTENSO1_CHEQUE2 COLUNA_EXTENSO2_CHEQUE2 COLUNA_NOMINAL_CHEQUE2 COLUNA_DATA_CHEQUE2 COLUNA_ANO_CHEQUE2 "
        "COLUNA_VALOR_CHEQUE3 COLUNA_EXTENSO1_CHEQUE3 COLUNA_EXTENSO2_CHEQUE3 COLUNA_NOMINAL_CHEQUE3 COLUNA_DATA_CHEQUE3 COLUNA_ANO_CHEQUE3 "
        "TAXA ENDERECO CIDADE CEP SEQUENCIAL_CONTA_GARANTIDA INCIDE_FLUXO SEQUENCIAL_CONTA_COBRANCA");
    return c;
}

const QStringList &colunasLidas()
{
    // These are selected with the bank, but neither the UPDATE nor the INSERT names them, so a
    // value assigned to one of these fields would not reach the table.
    static const QStringList c = colunas(
        "SEQUENCIAL_CONTA_CORRENTE PROCEDURE_IMPRIME_BOLETO CODIGO_EMPRESA_BANCO DIGITO_EMPRESA_BANCO POS_ID_TITULO_CODIGO_BARRA "
        "TAM_ID_TITULO_CODIGO_BARRA OBSERVACAO_BOLETO NUMERO_BOLETO REMESSA_COBRANCA_ELETRONICA RETORNO_COBRANCA_ELETRONICA PREFIXO_REMESSA "
        "EXTENSAO_REMESSA PREFIXO_RETORNO EXTENSAO_RETORNO LOCAL_PAGAMENTO PREFIXO_BOLETO VERSAO_LEIAUTE_ARQUIVO VERSAO_LEIAUTE_LOTE "
        "DENSIDADE_GRAVACAO");
    return c;
}

// The prefix goes before the first name and, through the separator, before the others: NOME and
// CEP with "B." give "B.NOME, B.CEP", and with ":" they give ":NOME, :CEP". The list must not be
// empty, as the bare prefix would be left in the SQL.
QString lista(const QStringList &c, const QString &prefixo) { return prefixo + c.join(QStringLiteral(", ") + prefixo); }

// Adds a labelled edit to the form layout; a maximo of 0 sets no length limit. The edit has no
// data source or column yet: for the bank's fields LigaLista() supplies both.
TDBEdit *editDe(QFormLayout *form, QWidget *pai, const char *nome, const char *rotulo, int maximo = 0)
{
    auto *e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    form->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

// True while the dataset has a row open for change or insertion. A null dataset counts as not
// editing, so callers may pass one.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

TSpeedButton *botaoDe(QHBoxLayout *linha, QWidget *pai, const char *nome, const char *texto)
{
    auto *b = new TSpeedButton(pai, QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(b);
    return b;
}

void mensagem(const QString &texto, const char *titulo, unsigned tipo) { MessageBox(texto, QString::fromUtf8(titulo), MB_OK | tipo); }

}  // namespace

// Runs a search on the shared F_PesquisaGlobal form and returns what its Open() gives. The query
// is closed before its SQL is replaced, and the result column and word mode are set before Open(),
// because the form is shared and would otherwise still hold the settings of the previous search.
// The form must exist already, as it is used without a null test.
QVariant PesquisaCodigo(const QString &sql, int resultado, bool palavra)
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

// Makes F3 in the edit act as a click on its search button. The assignment replaces an OnKeyDown
// handler set earlier on the same edit, and the button is captured by pointer, so it must live as
// long as the edit can receive keys.
void LigaPesquisaF3(QWidget *edit, TSpeedButton *botao)
{
    controlEvents(edit)->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        // With the button disabled F3 is left alone and no search starts. Otherwise the key is
        // zeroed before the click, which marks it as handled so that it is not processed again.
        if (key == VK_F3 && botao->isEnabled()) {
            key = 0;
            botao->Click();
        }
    };
}

TF_Banco::TF_Banco(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    // The three lists together make up the bank columns of the SELECT. They have no name in
    // common; a name in two of them would appear twice in the inner query and make the outer one
    // ambiguous.
    QStringList todas = colunasGravadas();
    todas << colunasSemControle() << colunasLidas();
    // The account's NOME gets the alias NOME_CONTA_CORRENTE because the bank has a NOME too, and
    // the outer SELECT needs distinct names. The LEFT JOIN keeps banks that have no current
    // account.
    Q_Banco = NovaQuery(this, QStringLiteral("Q_Banco"),
                        QStringLiteral("SELECT * FROM (\n"
                                       "SELECT /*PRG# 3466*/ %1,\n"
                                       "       C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE\n"
                                       "  FROM NOVRA_FIN.BANCO B\n"
                                       "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                                       ")\n"
                                       " ORDER BY CODIGO_BANCO")
                            .arg(lista(todas, QStringLiteral("B."))));
    // With cached updates a Post stays in memory until the updates are applied. The statements
    // below then say how a changed, new or deleted row is written, since the query joins two
    // tables and just the bank's own columns are to be stored.
    Q_Banco->SetCachedUpdates(true);
    UPD_Banco = new TUpdateSQL(this);
    QStringList sets;
    // Gives one assignment per column, for example "NOME = :NOME". CODIGO_BANCO is among them,
    // which is why the WHERE uses the OLD_ value: when code 1 is changed to 2, the SET writes 2
    // while the WHERE still finds the row by 1.
    for (const QString &c : colunasGravadas())
        sets << c + QStringLiteral(" = :") + c;
    UPD_Banco->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_FIN.BANCO SET %1\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO").arg(sets.join(QStringLiteral(", "))));
    // A new row also carries the columns without a control, so the zeros set by
    // Q_BancoAfterInsert() are stored. The same list builds both the names and the parameters,
    // which keeps them in the same order.
    QStringList novas = colunasGravadas();
    novas << colunasSemControle();
    UPD_Banco->InsertSQL.SetText(QStringLiteral("INSERT INTO NOVRA_FIN.BANCO (%1)\nVALUES (%2)").arg(novas.join(QStringLiteral(", ")), lista(novas, QStringLiteral(":"))));
    UPD_Banco->DeleteSQL.SetText(QStringLiteral("DELETE FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    Q_Banco->SetUpdateObject(UPD_Banco);
    Q_Banco->AfterInsert = [this](TDataSet *ds) { Q_BancoAfterInsert(ds); };
    Q_Banco->BeforePost = [this](TDataSet *ds) { Q_BancoBeforePost(ds); };
    DS_Banco = new TDataSource(this);
    DS_Banco->SetDataSet(Q_Banco);

    auto *corpo = new QVBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Banco);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 280);
    DBGrid1->AddColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 220);
    DBGrid1->OnDblClick = [this](QObject *s) { B_AlteraClick(s); };
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) { OnCliqueTitulo(DBGrid1, coluna); };
    corpo->addWidget(DBGrid1, 1);
    B_Print->setEnabled(true);
    resize(640, 420);
}

TF_Banco::~TF_Banco()
{
    // The global may belong to another instance of the list, so the detail form is deleted just
    // when this list is its parent. Doing it here, before the base class destroys the remaining
    // children, means the form goes while the data source and query it is bound to still exist.
    // Clearing the pointer keeps the null tests in the click handlers valid.
    if (F_Banco_Detalhe && F_Banco_Detalhe->parent() == this) {
        delete F_Banco_Detalhe;
        F_Banco_Detalhe = nullptr;
    }
}

void TF_Banco::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    // The list's dataset is set as MainTable before the detail form is created, and the data
    // source is handed over right after, since the controls of that form are built without one.
    MainTable = Q_Banco;
    F_Banco_Detalhe = CreateForm<TF_Banco_Detalhe>(this);
    F_Banco_Detalhe->LigaLista(DS_Banco);
}

// Fills the defaults of a new bank as soon as the row is inserted, so that the detail form shows
// them and the user can still change those that have a control.
void TF_Banco::Q_BancoAfterInsert(TDataSet *ds)
{
    auto poe = [ds](const QString &c, const QVariant &v) { ds->FieldByName(c)->SetValue(v); };
    poe(QStringLiteral("BANCO_CORRESPONDENTE"), 0);
    poe(QStringLiteral("TIPO_NUMERACAO_BOLETO"), QStringLiteral("B"));
    poe(QStringLiteral("NUMERO_DOCUMENTO_BOLETO"), QStringLiteral("T"));
    QStringList zeros = colunasGravadas();
    zeros << colunasSemControle();
    // Goes by the column name: LINHA_VALOR and COLUNA_VALOR_CHEQUE2 become 0, while
    // LINHA_VENCIMENTO and COLUNA_VENCIMENTO are left unset by their ending. A new position column
    // that follows the naming gets its zero without a change here.
    for (const QString &c : zeros)
        if ((c.startsWith(QLatin1String("LINHA_")) || c.startsWith(QLatin1String("COLUNA_"))) && !c.endsWith(QLatin1String("_VENCIMENTO")))
            poe(c, 0);
    for (const char *c : {"QUANTIDADE_LINHAS", "LARGURA", "QUANTIDADE_CHEQUES", "IMPRESSAO_OITAVOS"})
        poe(QString::fromLatin1(c), 0);
    // Must be 4 or 2, the two lengths that the year dialog offers; another value would leave its
    // combo with nothing selected.
    poe(QStringLiteral("ANO_QUANTIDADE_CASAS"), 4);
    poe(QStringLiteral("DESCRICAO_VENCIMENTO"), QStringLiteral("BOM PARA "));
    poe(QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CNAB 240"));
    poe(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"), 1);
}

// Keeps the first remittance number at 1 or more on each post, for new and changed banks alike: an
// emptied field, 0 or -3 becomes 1, while 25 stays as typed.
void TF_Banco::Q_BancoBeforePost(TDataSet *ds)
{
    TField *f = ds->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    if (f->IsNull() || f->AsFloat() < 1)
        f->SetAsInteger(1);
}

// Unlike the change and delete handlers, this one does not test for an empty list, since the first
// bank has to be added to one.
void TF_Banco::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    if (F_Banco_Detalhe)
        F_Banco_Detalhe->NovoRegistro(MainTable);
}

void TF_Banco::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    // An empty list has no current row to change, so the detail form is not called. A double click
    // on the grid comes through here as well and meets the same test.
    if (F_Banco_Detalhe && !Q_Banco->IsEmpty())
        F_Banco_Detalhe->AlteraRegistro(MainTable);
}

void TF_Banco::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (F_Banco_Detalhe && !Q_Banco->IsEmpty())
        F_Banco_Detalhe->ExcluiRegistro(MainTable);
}

void TF_Banco::B_PrintClick(QObject *sender)
{
    // The grid to print is chosen before the inherited handler runs.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

// ---------------------------------------------------------------------------------------------

TF_Banco_Detalhe::TF_Banco_Detalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    // The fields for the bank's own columns are built unbound, because that dataset belongs to the
    // list form and arrives later through LigaLista(). The three child queries are created here
    // but stay closed until FormShow() knows the bank.
    setObjectName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    auto *v = new QVBoxLayout(Panel_Client);
    auto *cab = new QWidget(Panel_Client);
    auto *fc = new QFormLayout(cab);
    DBEdit1 = editDe(fc, cab, "DBEdit1", "Banco");
    DBEdit2 = editDe(fc, cab, "DBEdit2", "Nome");
    DBEdit3 = editDe(fc, cab, "DBEdit3", "Página Web");
    chkBancoCorrespondente = new TDBCheckBox(cab, QStringLiteral("Banco Correspondente"));
    chkBancoCorrespondente->setObjectName(QStringLiteral("chkBancoCorrespondente"));
    fc->addRow(chkBancoCorrespondente);
    v->addWidget(cab);
    // Leaving the code field looks up the stored bank with that code and refills the name and home
    // page.
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };

    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1, 1);

    tsPagamentoEletronico = new TTabSheet(PageControl1, QStringLiteral("Pagamento Eletrônico"));
    tsPagamentoEletronico->setObjectName(QStringLiteral("tsPagamentoEletronico"));
    auto *fp = new QFormLayout(tsPagamentoEletronico);
    edtGeraRemessa = editDe(fp, tsPagamentoEletronico, "edtGeraRemessa", "Gera Remessa");
    edtProcessaRetorno = editDe(fp, tsPagamentoEletronico, "edtProcessaRetorno", "Processa Retorno");
    edtGeraRemessa->SetCharCase(TEditCharCase::ecLowerCase);
    edtProcessaRetorno->SetCharCase(TEditCharCase::ecLowerCase);
    cbLeiaute = new TDBComboBox(tsPagamentoEletronico);
    cbLeiaute->setObjectName(QStringLiteral("cbLeiaute"));
    // Q_BancoAfterInsert() starts a new bank with "CNAB 240", so that text has to stay in this
    // list for the combo to have a matching item.
    cbLeiaute->SetItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"), QStringLiteral("CNAB 500"),
                         QStringLiteral("CNAB 600")});
    fp->addRow(QStringLiteral("Leiaute"), cbLeiaute);
    edtCodigoIspb = editDe(fp, tsPagamentoEletronico, "edtCodigoIspb", "Codigo ISPB", 8);
    edtCodigoIspb->SetCharCase(TEditCharCase::ecLowerCase);
    // Digits only, as the ISPB code is.
    edtCodigoIspb->OnKeyPress = [](QObject *, QChar &key) {
        // Character 8 is the backspace, let through so that a wrong digit can be removed. Another
        // key is replaced with a null character, which discards it.
        if (!key.isDigit() && key != QChar(8))
            key = QChar();
    };
    edtVersaoLeiaute = editDe(fp, tsPagamentoEletronico, "edtVersaoLeiaute", "Versão Layout Arquivo", 3);
    edtDensidade = editDe(fp, tsPagamentoEletronico, "edtDensidade", "Densidade Gravação Remessa", 5);
    edtNumeroInicialRemessa = editDe(fp, tsPagamentoEletronico, "edtNumeroInicialRemessa", "Número Inícial Remessa", 5);
    edtNumeroInicialRemessa->SetCharCase(TEditCharCase::ecUpperCase);

    tsCheque = new TTabSheet(PageControl1, QStringLiteral("Cheque"));
    tsCheque->setObjectName(QStringLiteral("tsCheque"));
    auto *gq = new QGridLayout(tsCheque);
    auto *cheque = new TPanel(tsCheque);
    cheque->setObjectName(QStringLiteral("pnlCheque"));
    cheque->setFrameShape(QFrame::Box);
    auto *gc = new QGridLayout(cheque);
    // The buttons form a mock cheque: each stands about where its text is printed and carries a
    // sample of it. An ampersand in the caption marks the shortcut letter.
    auto botao = [cheque](const char *nome, const char *legenda) {
        auto *b = new TButton(cheque, QString::fromUtf8(legenda));
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    b_valor = botao("b_valor", "&R$ 1.234,78");
    b_extenso1 = botao("b_extenso1", "Um mil, duzentos e trinta e quatro reais e setenta e oito");
    b_extenso2 = botao("b_extenso2", "centavos ****************************************");
    b_nominal = botao("b_nominal", "No&me da Empresa");
    b_cidade = botao("b_cidade", "C&idade, Dia de Mês ");
    b_ano = botao("b_ano", "&Ano");
    btVencimento = botao("btVencimento", "&Vencimento");
    // The numbers are row and column, then the rows and columns spanned where given. The sheet has
    // four columns, so the second line of the amount in words, at column 0 with a span of 4, fills
    // the full width, while the first starts at column 1 to leave room for its label.
    gc->addWidget(b_valor, 0, 3);
    gc->addWidget(new TLabel(cheque, QStringLiteral("Pague por este cheque")), 1, 0);
    gc->addWidget(b_extenso1, 1, 1, 1, 3);
    gc->addWidget(b_extenso2, 2, 0, 1, 4);
    gc->addWidget(new TLabel(cheque, QStringLiteral("Nominal a")), 3, 0);
    gc->addWidget(b_nominal, 3, 1, 1, 3);
    gc->addWidget(b_cidade, 4, 1, 1, 2);
    gc->addWidget(b_ano, 4, 3);
    gc->addWidget(btVencimento, 5, 0);
    gc->addWidget(new TLabel(cheque, QStringLiteral("Assinatura")), 5, 3);
    gq->addWidget(cheque, 0, 0, 1, 4);
    auto *fq = new QFormLayout;
    edtQuantidadeLinhas = editDe(fq, tsCheque, "edtQuantidadeLinhas", "Quantidade Linhas");
    edtLargura = editDe(fq, tsCheque, "edtLargura", "Largura");
    edtDigitoImpressora = editDe(fq, tsCheque, "edtDigitoImpressora", "Digito Impressora");
    edtQuantidadeCheques = editDe(fq, tsCheque, "edtQuantidadeCheques", "Quantidade Cheques");
    gq->addLayout(fq, 1, 0, 1, 4);
    // Each button opens the dialog that edits the line and column of its own text. The dialogs are
    // created at the click, when LigaLista() has already stored the data source that they bind to.
    b_valor->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Valores>(); };
    b_extenso1->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Extenso>(); };
    b_extenso2->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Extenso2>(); };
    b_nominal->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Nominal>(); };
    b_cidade->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Data>(); };
    b_ano->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Ano>(); };
    btVencimento->OnClick = [this](QObject *) { abreDialogo<TF_Detalhe_Banco_Cheque_Vencimento>(); };

    // Barcode types of the bank's slips; the default type is written in blue.
    tsTiposCodBar = new TTabSheet(PageControl1, QStringLiteral("Tipos de Códigos de Barra"));
    tsTiposCodBar->setObjectName(QStringLiteral("tsTiposCodBar"));
    // The "--" mark comments out the rest of its SQL line, so the line break after the number must
    // stay; without it the whole SELECT list would be lost in the comment.
    Q_TipoCodBar = NovaQuery(this, QStringLiteral("Q_TipoCodBar"),
                             QStringLiteral("SELECT --PRG# 3467\n"
                                            "       T.* FROM NOVRA_FIN.TIPO_CODBAR T\n"
                                            " WHERE T.CODIGO_BANCO = :CODIGO_BANCO\n"
                                            " ORDER BY T.ID_TIPO_CODBAR"));
    Q_TipoCodBar->SetCachedUpdates(true);
    UPD_TipoCodBar = new TUpdateSQL(this);
    UPD_TipoCodBar->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.TIPO_CODBAR SET CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO\n"
        " WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    UPD_TipoCodBar->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)"));
    UPD_TipoCodBar->DeleteSQL.SetText(QStringLiteral("DELETE FROM NOVRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Q_TipoCodBar->SetUpdateObject(UPD_TipoCodBar);
    // The id is drawn at insertion and not at saving, because Q_TipoCodBarBeforePost() needs it to
    // leave the row itself out of its search for another default type. The bank code is taken from
    // the current bank, and a new type starts as not the default.
    Q_TipoCodBar->AfterInsert = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TIPO_CODBAR")));
        ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
        ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetAsInteger(0);
    };
    Q_TipoCodBar->BeforePost = [this](TDataSet *ds) { Q_TipoCodBarBeforePost(ds); };
    DS_TipoCodBar = new TDataSource(this);
    DS_TipoCodBar->SetDataSet(Q_TipoCodBar);
    auto *vt = new QVBoxLayout(tsTiposCodBar);
    auto *bt = new QHBoxLayout;
    bt_AdicionaTpCodBar = botaoDe(bt, tsTiposCodBar, "bt_AdicionaTpCodBar", "Adiciona");
    bt_ModificaTpCodBar = botaoDe(bt, tsTiposCodBar, "bt_ModificaTpCodBar", "Modifica");
    bt_ExcluirTpCodBar = botaoDe(bt, tsTiposCodBar, "bt_ExcluirTpCodBar", "Exclui");
    b_copiaTpCodBar = botaoDe(bt, tsTiposCodBar, "b_copiaTpCodBar", "&Copia");
    bt->addStretch(1);
    vt->addLayout(bt);
    DBGrid1 = new TDBGrid(tsTiposCodBar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_TipoCodBar);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320);
    // Ordinary rows return an invalid QColor, that is, no colour of their own.
    DBGrid1->RowTextColor = [](TDataSet *ds, int) {
        return ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsInteger() == 1 ? QColor(Qt::blue) : QColor();
    };
    DBGrid1->OnDblClick = [this](QObject *) { TipoCodBarClick(false); };
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid1, coluna); };
    vt->addWidget(DBGrid1, 1);
    auto *legenda = new QHBoxLayout;
    auto *amostra = new TPanel(tsTiposCodBar);
    amostra->setObjectName(QStringLiteral("pnlPadrao"));
    amostra->setFixedSize(14, 14);
    amostra->setStyleSheet(QStringLiteral("background-color: navy;"));
    legenda->addWidget(amostra);
    legenda->addWidget(new TLabel(tsTiposCodBar, QStringLiteral("Código de Barra Padrão")));
    legenda->addStretch(1);
    vt->addLayout(legenda);
    pmTipoCodBar = new TPopupMenu(this);
    // The menu, the double click and the buttons share the same methods, so the tests made there
    // hold for the three ways in.
    pmTipoCodBar->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) { TipoCodBarClick(true); };
    pmTipoCodBar->Add(QStringLiteral("Modifica"), QStringLiteral("Alt+Enter"))->OnClick = [this](QObject *) { TipoCodBarClick(false); };
    pmTipoCodBar->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) { ExcluiTipoCodBarClick(); };
    pmTipoCodBar->Add(QStringLiteral("Cópia"))->OnClick = [this](QObject *) { CopiaTipoCodBarClick(); };
    pmTipoCodBar->AttachTo(DBGrid1);
    bt_AdicionaTpCodBar->OnClick = [this](QObject *) { TipoCodBarClick(true); };
    bt_ModificaTpCodBar->OnClick = [this](QObject *) { TipoCodBarClick(false); };
    bt_ExcluirTpCodBar->OnClick = [this](QObject *) { ExcluiTipoCodBarClick(); };
    b_copiaTpCodBar->OnClick = [this](QObject *) { CopiaTipoCodBarClick(); };

    // The bank's statement history texts and the firm's histories they stand for.
    tsExtrato = new TTabSheet(PageControl1, QStringLiteral("Extrato Bancário"));
    tsExtrato->setObjectName(QStringLiteral("tsExtrato"));
    // The history table is joined twice, once for the credit code and once for the debit code. The
    // LEFT JOINs keep a row whose code is empty or unknown, with a null description. The two
    // descriptions are for display: the statements below write just the columns of the main table.
    Q_HistConcBanco = NovaQuery(this, QStringLiteral("Q_HistConcBanco"),
                                QStringLiteral("SELECT /*PRG# 3467*/ X.*, HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB\n"
                                               "  FROM NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO X\n"
                                               "  LEFT JOIN NOVRA_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = X.CODIGO_HISTORICO_BANCARIO\n"
                                               "  LEFT JOIN NOVRA_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = X.CODIGO_HISTORICO_BANCARIO_DEB\n"
                                               " WHERE X.CODIGO_BANCO = :CODIGO_BANCO\n"
                                               " ORDER BY X.ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco->SetCachedUpdates(true);
    UPD_HistConcBanco = new TUpdateSQL(this);
    UPD_HistConcBanco->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,\n"
        "       CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,\n"
        "       ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO\n"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    UPD_HistConcBanco->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE,\n"
        "       CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO)\n"
        "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO,\n"
        "       :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)"));
    UPD_HistConcBanco->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco->SetUpdateObject(UPD_HistConcBanco);
    // As with the barcode types, the id and the bank code are set at insertion. The remaining two
    // fields get their starting values, 1 and 0, which the user may change before saving.
    Q_HistConcBanco->AfterInsert = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
        ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
        ds->FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->SetAsInteger(0);
    };
    // A text of nothing but spaces counts as empty because of trimmed(). Abort() raises a silent
    // exception, so the post stops after this message without a second one, and the row stays open
    // for correction.
    Q_HistConcBanco->BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE"))->AsString().trimmed().isEmpty()) {
            mensagem(QStringLiteral("Campo descrição precisa ser preenchido."), "Informação", MB_ICONINFORMATION);
            Abort();
        }
    };
    DS_HistConcBanco = new TDataSource(this);
    DS_HistConcBanco->SetDataSet(Q_HistConcBanco);
    auto *vx = new QVBoxLayout(tsExtrato);
    auto *bx = new QHBoxLayout;
    b_adiciona = botaoDe(bx, tsExtrato, "b_adiciona", "&Adiciona");
    b_modifica = botaoDe(bx, tsExtrato, "b_modifica", "&Modifica");
    b_exclui = botaoDe(bx, tsExtrato, "b_exclui", "&Exclui");
    bx->addStretch(1);
    vx->addLayout(bx);
    DBGrid3 = new TDBGrid(tsExtrato);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(DS_HistConcBanco);
    DBGrid3->SetReadOnly(true);
    DBGrid3->AddColumn(QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("Descrição Extrato"), 180);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico Crédito"), 70);
    DBGrid3->AddColumn(QStringLiteral("DESC_HIST_CRE"), QStringLiteral("Descrição"), 130);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("Histórico Débito"), 70);
    DBGrid3->AddColumn(QStringLiteral("DESC_HIST_DEB"), QStringLiteral("Descrição"), 130);
    DBGrid3->OnDblClick = [this](QObject *) { HistoricoClick(b_modifica); };
    DBGrid3->OnTitleClick = [this](QObject *, int coluna) { OrdenaGridMarcador(DBGrid3, coluna); };
    vx->addWidget(DBGrid3, 1);
    pmExtrato = new TPopupMenu(this);
    // The menu items pass the matching button and not their own sender, since HistoricoClick()
    // tells the actions apart by the button's address. Its last branch deletes, so an unknown
    // sender would be taken as a request to delete.
    pmExtrato->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) { HistoricoClick(b_adiciona); };
    pmExtrato->Add(QStringLiteral("&Modifica"), QStringLiteral("Alt+Enter"))->OnClick = [this](QObject *) { HistoricoClick(b_modifica); };
    pmExtrato->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) { HistoricoClick(b_exclui); };
    pmExtrato->AttachTo(DBGrid3);
    for (TSpeedButton *b : {b_adiciona, b_modifica, b_exclui})
        b->OnClick = [this](QObject *s) { HistoricoClick(s); };

    tsProdutos = new TTabSheet(PageControl1, QStringLiteral("Produtos Financeiros"));
    tsProdutos->setObjectName(QStringLiteral("tsProdutos"));
    auto *vp = new QVBoxLayout(tsProdutos);
    // The inner JOIN brings the product's description for the grid. A link between bank and
    // product is added or removed but not changed, which is why the update object below gets an
    // INSERT and a DELETE and no UPDATE.
    Q_ProdutoFinanceiro = NovaQuery(this, QStringLiteral("Q_ProdutoFinanceiro"),
                                    QStringLiteral("SELECT /*PRG# 3466*/ BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO\n"
                                                   "  FROM NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
                                                   "  JOIN NOVRA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO\n"
                                                   " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO\n"
                                                   " ORDER BY BP.ID_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro->SetCachedUpdates(true);
    UPD_ProdutoFinanceiro = new TUpdateSQL(this);
    UPD_ProdutoFinanceiro->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)\n"
        "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)"));
    UPD_ProdutoFinanceiro->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro->SetUpdateObject(UPD_ProdutoFinanceiro);
    DS_ProdutoFinanceiro = new TDataSource(this);
    DS_ProdutoFinanceiro->SetDataSet(Q_ProdutoFinanceiro);
    grdProdutos = new TDBGrid(tsProdutos);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->SetDataSource(DS_ProdutoFinanceiro);
    grdProdutos->SetReadOnly(true);
    grdProdutos->AddColumn(QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"), 70);
    grdProdutos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    auto *bp = new QHBoxLayout;
    btnAdicionaProduto = new TSpeedButton(tsProdutos, QStringLiteral("Adiciona"));
    btnAdicionaProduto->setObjectName(QStringLiteral("btnAdicionaProduto"));
    btnExcluiProduto = new TSpeedButton(tsProdutos, QStringLiteral("Exclui"));
    btnExcluiProduto->setObjectName(QStringLiteral("btnExcluiProduto"));
    bp->addWidget(btnAdicionaProduto);
    bp->addWidget(btnExcluiProduto);
    bp->addStretch(1);
    vp->addLayout(bp);
    vp->addWidget(grdProdutos, 1);
    btnAdicionaProduto->OnClick = [this](QObject *) { btnAdicionaProdutoClick(); };
    btnExcluiProduto->OnClick = [this](QObject *) { btnExcluiProdutoClick(); };

    FirstTabField = DBEdit1;
    resize(620, 480);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe()
{
    // Both forms were created in FormCreate() and are bound to data sources owned by this form.
    // They are deleted here, before those sources go with the base class, and the globals are
    // cleared so that they do not point at deleted forms. If FormCreate() did not get that far the
    // pointers are null and delete does nothing.
    delete F_TipoCodBar;
    F_TipoCodBar = nullptr;
    delete F_Banco_Detalhe_Extrato_Bancario;
    F_Banco_Detalhe_Extrato_Bancario = nullptr;
}

void TF_Banco_Detalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    // The two child editors work on the data sources made in the constructor, so they show and
    // change the same rows as the grids of this form.
    F_TipoCodBar = CreateForm<TF_TipoCodBar>(this);
    F_TipoCodBar->LigaTipos(DS_TipoCodBar);
    F_Banco_Detalhe_Extrato_Bancario = CreateForm<TF_Banco_Detalhe_Extrato_Bancario>(this);
    F_Banco_Detalhe_Extrato_Bancario->Liga(DS_HistConcBanco);
}

// Connects the form to the list's bank row. It has to run before the form is shown and before a
// cheque button is clicked, because abreDialogo() passes the stored source on to the dialogs.
void TF_Banco_Detalhe::LigaLista(TDataSource *banco)
{
    m_banco = banco;
    // Pairs each edit with its column. The column must be among those selected by Q_Banco, and in
    // colunasGravadas() as well if what the user types is to be stored.
    const std::pair<TDBEdit *, const char *> edits[] = {
        {DBEdit1, "CODIGO_BANCO"}, {DBEdit2, "NOME"}, {DBEdit3, "HOME_PAGE"},
        {edtGeraRemessa, "REMESSA_PAGAMENTO_ELETRONICO"}, {edtProcessaRetorno, "RETORNO_PAGAMENTO_ELETRONICO"},
        {edtCodigoIspb, "CODIGO_ISPB"}, {edtVersaoLeiaute, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"}, {edtDensidade, "DENSIDADE_GRAVACAO_PAGFOR"},
        {edtNumeroInicialRemessa, "NUMERO_INICIAL_REMESSA_PAGFOR"}, {edtQuantidadeLinhas, "QUANTIDADE_LINHAS"}, {edtLargura, "LARGURA"},
        {edtDigitoImpressora, "DIGITO_IMPRESSORA_CHEQUE"}, {edtQuantidadeCheques, "QUANTIDADE_CHEQUES"}};
    for (const auto &[e, c] : edits) {
        e->SetDataSource(banco);
        e->SetDataField(QString::fromLatin1(c));
    }
    chkBancoCorrespondente->SetDataSource(banco);
    chkBancoCorrespondente->SetDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    cbLeiaute->SetDataSource(banco);
    cbLeiaute->SetDataField(QStringLiteral("LEIAUTE_PAGFOR"));
}

// Loads what belongs to the current bank each time the form is shown. MainTable must be set by
// then, since its fields are read without a null test. For a bank being inserted the code is
// normally still null, and as an SQL comparison with null matches nothing, the three lists open
// empty.
void TF_Banco_Detalhe::FormShow()
{
    TDataSet *ds = MainTable;
    Q_ProdutoFinanceiro->Close();
    Q_ProdutoFinanceiro->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    Q_ProdutoFinanceiro->Open();
    abreTipos();
    abreHistoricos();
    // A new bank can be identified freely. An existing one has its code, name and correspondent
    // mark locked once it has a homologated slip, so the query is needed for that case alone.
    if (ds->State() == TDataSetState::dsInsert)
        HabilitaIdentificacaoBanco(true);
    else
        HabilitaIdentificacaoBanco(!PossuiBoletoHomologado(ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()));
    TF_DetailGrid2::FormShow();
}

bool TF_Banco_Detalhe::PossuiBoletoHomologado(const QVariant &banco)
{
    // Homologated on one of the bank's own accounts, or on an account whose correspondent
    // account is one of the bank's.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 3466*/ 1 FROM NOVRA_FIN.HOMOLOGACAO_BOLETO H\n"
        "  JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        " WHERE A.CODIGO_BANCO = :BANCO1\n"
        "UNION\n"
        "SELECT 1 FROM NOVRA_FIN.CONTA_CORRENTE CR\n"
        "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA\n"
        " WHERE A.CODIGO_BANCO = :BANCO2\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.CONTA_CORRENTE C\n"
        "                 JOIN NOVRA_FIN.HOMOLOGACAO_BOLETO H ON H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
        "                WHERE C.SEQ_CONTA_CORRESPONDENTE = CR.SEQUENCIAL_CONTA_CORRENTE)"));
    // The two halves of the UNION have a parameter each, and both must receive the same bank.
    q->ParamByName(QStringLiteral("BANCO1"))->SetValue(banco);
    q->ParamByName(QStringLiteral("BANCO2"))->SetValue(banco);
    q->Open();
    // The rows found carry no data beyond a constant 1, so the answer lies in whether there is
    // one. Slips on the bank's own account, on a linked account or on both lead to the same true.
    return !q->IsEmpty();
}

// Locks or frees the code, the name and the correspondent mark together. The home page and the
// fields of the tabs are not touched, so they stay open on a bank that is locked.
void TF_Banco_Detalhe::HabilitaIdentificacaoBanco(bool habilita)
{
    HabilitaCampo(DBEdit1, habilita);
    HabilitaCampo(DBEdit2, habilita);
    chkBancoCorrespondente->setEnabled(habilita);
}

void TF_Banco_Detalhe::DBEdit1Exit()
{
    TDataSet *ds = MainTable;
    // Leaving the field while just looking at a bank must not change it: assigning a field needs a
    // row in edit or insert state.
    if (!editando(ds))
        return;
    // The order of the requested columns fixes the positions read below: Items(0) is the name and
    // Items(1) the home page. When no stored bank has the code, both fields are set to null.
    auto reg = BuscaRegistro(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME, HOME_PAGE"), QStringLiteral("CODIGO_BANCO"), QString(),
                             ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    ds->FieldByName(QStringLiteral("NOME"))->SetValue(reg ? QVariant(reg->Items(0)->AsString()) : QVariant());
    ds->FieldByName(QStringLiteral("HOME_PAGE"))->SetValue(reg ? QVariant(reg->Items(1)->AsString()) : QVariant());
}

// Lets the user pick a product that the bank does not have yet and links it at once, in its own
// unit of work, without waiting for the bank's form to be saved.
void TF_Banco_Detalhe::btnAdicionaProdutoClick()
{
    TDataSet *ds = MainTable;
    // The pending bank is saved before the link is made, as the new row refers to the bank's code.
    // Edit() then puts the form back into change mode, and the code is read after the save, so it
    // is the stored one.
    if (editando(ds)) {
        Grava();
        ds->Edit();
    }
    const QVariant banco = ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
    // The search form's query is shared. The parameter may be there from an earlier search, so it
    // is reused if found and created if not; creating it blindly would leave two with the same
    // name. It is set ahead of Open(), which brings the SQL that uses it.
    TQuery *q = F_PesquisaGlobal5->Query;
    q->Close();
    TParam *p = q->Params.FindParam(QStringLiteral("CODIGO_BANCO"));
    (p ? p : q->Params.CreateParam(QStringLiteral("CODIGO_BANCO")))->SetValue(banco);
    // NOT EXISTS leaves out the products already linked to this bank, so the user cannot pick one
    // of them a second time.
    const QVariant produto = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 3466*/ P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM NOVRA_FIN.PRODUTO_FINANCEIRO P\n"
                       " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
                       "                    WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = :CODIGO_BANCO)"),
        1, 2, 1, pgWordSearch);
    // A null or invalid value means that nothing was chosen. The link table is then left
    // unchanged, and a row that was still open in it is cancelled.
    if (produto.isNull() || !produto.isValid()) {
        if (editando(Q_ProdutoFinanceiro))
            Q_ProdutoFinanceiro->Cancel();
        return;
    }
    TDatabase *db = Q_ProdutoFinanceiro->database();
    UnidadeTrabalho unidade(db, QStringLiteral("PRODUTO_FINANCEIRO"));
    try {
        Q_ProdutoFinanceiro->Append();
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(banco);
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO"))->SetValue(produto);
        // The description is not part of the INSERT; it is looked up so that the grid shows it for
        // the new row, which was not read through the JOIN.
        Q_ProdutoFinanceiro->FieldByName(QStringLiteral("DESCRICAO"))->SetValue(
            BuscaValor(QStringLiteral("NOVRA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), produto));
        Q_ProdutoFinanceiro->Post();
        // Post() put the row into the cache, and this call sends it to the database. The cache is
        // marked as saved by CommitUpdates() just after the unit of work is confirmed, so a
        // failure before that point still finds the row pending and the handler below can discard
        // it.
        Q_ProdutoFinanceiro->ApplyUpdates();
        unidade.confirma();
        Q_ProdutoFinanceiro->CommitUpdates();
    } catch (...) {
        // A failure before Post() leaves the row open, which Cancel() undoes; a later one leaves
        // it in the cache, which CancelUpdates() clears. The exception goes on to the caller in
        // both cases.
        if (editando(Q_ProdutoFinanceiro))
            Q_ProdutoFinanceiro->Cancel();
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
}

void TF_Banco_Detalhe::btnExcluiProdutoClick()
{
    TDataSet *ds = MainTable;
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    // An empty list ends here, before the question. The bank has been put into edit state by then,
    // and it stays so when the user answers no as well.
    if (Q_ProdutoFinanceiro->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro ?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TDatabase *db = Q_ProdutoFinanceiro->database();
    UnidadeTrabalho unidade(db, QStringLiteral("PRODUTO_FINANCEIRO"));
    try {
        // Same order as for adding: delete in the cache, send, confirm, then clear the cache. On
        // an error CancelUpdates() brings the row back into the grid, so the list again matches
        // the table.
        Q_ProdutoFinanceiro->Delete();
        Q_ProdutoFinanceiro->ApplyUpdates();
        unidade.confirma();
        Q_ProdutoFinanceiro->CommitUpdates();
    } catch (...) {
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
}

// Rereads the barcode types of the current bank. The query is closed first, because a new
// parameter value takes effect at the next Open(). Reopening loses the current row;
// CopiaTipoCodBarClick() finds it again afterwards.
void TF_Banco_Detalhe::abreTipos()
{
    Q_TipoCodBar->Close();
    Q_TipoCodBar->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    Q_TipoCodBar->Open();
}

void TF_Banco_Detalhe::abreHistoricos()
{
    Q_HistConcBanco->Close();
    Q_HistConcBanco->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    Q_HistConcBanco->Open();
}

// Tells whether another type of the bank is the default. The type's own id is left out, so saving
// the default again is no conflict: if type 10 is the default, asking for 10 finds nothing and
// asking for 12 finds 10. The id must be set, since "<>" with null matches no row and the answer
// would be false.
bool TF_Banco_Detalhe::ExisteTipoCodBarPadrao(const QVariant &banco, const QVariant &tipo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ ID_TIPO_CODBAR FROM NOVRA_FIN.TIPO_CODBAR\n"
                                         " WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = :CODIGO_BANCO AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(banco);
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(tipo);
    q->Open();
    return !q->IsEmpty();
}

// Keeps to one default barcode type per bank. The query runs just when the row is marked as
// default, so an ordinary type is posted without it. On a conflict Abort() stops the post after
// the message, and the row stays open for the user to clear the mark.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(TDataSet *ds)
{
    const bool padrao = ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsInteger() == 1;
    if (padrao && ExisteTipoCodBarPadrao(ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value(), ds->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value())) {
        mensagem(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."), ".:: Informação ::.",
                 MB_ICONINFORMATION);
        Abort();
    }
    if (padrao)
        ds->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetAsInteger(1);
}

void TF_Banco_Detalhe::TipoCodBarClick(bool novo)
{
    TSpeedButton *botao = novo ? bt_AdicionaTpCodBar : bt_ModificaTpCodBar;
    TDataSet *ds = MainTable;
    // The bank is saved before the child form opens, and then put back into edit state if the save
    // left it in browse.
    if (editando(ds))
        Grava();
    if (ds->State() == TDataSetState::dsBrowse)
        ds->Edit();
    // The menu and the double click do not go through the button, so its state is tested here for
    // them too. isHidden() tells whether the button itself was hidden, not whether its tab happens
    // to be out of sight.
    if (!botao->isEnabled() || botao->isHidden())
        return;
    // Adding works on an empty list, while a change needs a current row and is passed over without
    // one.
    if (novo)
        F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
    else if (!Q_TipoCodBar->IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::ExcluiTipoCodBarClick()
{
    if (Q_TipoCodBar->IsEmpty()) {
        mensagem(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"), ".:: Advertência ::.", MB_ICONWARNING);
        return;
    }
    // Counts the field settings that refer to the type. A COUNT returns one row even when nothing
    // matches, so the first field can be read without testing for an empty result. With 3 settings
    // the question below is asked; with 0 the plain delete runs.
    auto campos = NovaConsulta(QStringLiteral("SELECT /*PRG# 3467*/ COUNT(1) FROM NOVRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"));
    campos->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value());
    campos->Open();
    if (campos->Fields(0)->AsFloat() > 0) {
        // One question for the type and its fields, removed together or not at all.
        if (MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?"),
                       QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        F_TipoCodBar->ExcluiComCampos(Q_TipoCodBar);
    } else {
        F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    }
    // Reached after either kind of deletion, but not when the list was empty or the user said no:
    // the bank goes back into edit state, so the form can go on being changed.
    if (MainTable->State() == TDataSetState::dsBrowse)
        MainTable->Edit();
}

void TF_Banco_Detalhe::CopiaTipoCodBarClick()
{
    if (Q_TipoCodBar->IsEmpty()) {
        mensagem(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"), ".:: Advertência ::.", MB_ICONWARNING);
        return;
    }
    TDataSet *ds = MainTable;
    // The current type is remembered before the dialog, because abreTipos() below reopens the
    // query and would leave the cursor on the first row.
    const QVariant atual = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    // The dialog has this form as owner but is deleted on both ways out, as otherwise one more
    // would stay in memory after each copy until the form closed.
    auto *d = CreateForm<TF_Copia_Config_Boleto>(this);
    try {
        d->codigoBancoOrigem = ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
        d->idTipoCodBarOrigem = atual.toDouble();
        d->L_BancoOrigem->SetCaption(ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString() + QStringLiteral(" - ") +
                                     ds->FieldByName(QStringLiteral("NOME"))->AsString());
        d->L_TipoCodBarOrigem->SetCaption(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsString() + QStringLiteral(" - ") +
                                          Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        d->ShowModal();
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
    // The dialog may have added types to this same bank, so the list is read again before the
    // cursor is put back on the type that was copied.
    abreTipos();
    Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), atual);
}

void TF_Banco_Detalhe::HistoricoClick(QObject *sender)
{
    TDataSet *ds = MainTable;
    // A bank being edited is saved and put back into edit state before its histories are touched.
    // This happens ahead of the tests below, so also when the list turns out to be empty.
    if (editando(ds)) {
        Grava();
        ds->Edit();
    }
    // Adding is tested first because it is the one action allowed on an empty list. Change and
    // delete need a current row, and a sender that is neither b_adiciona nor b_modifica ends in
    // the delete.
    if (sender == b_adiciona)
        F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
    else if (Q_HistConcBanco->IsEmpty())
        return;
    else if (sender == b_modifica)
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
    else
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

// The constructor above uses this template before its definition, which works because both are in
// the same source file. A use from another file would need the definition moved to the header.
template <class D>
void TF_Banco_Detalhe::abreDialogo()
{
    auto *d = CreateForm<D>(this);
    // Must come before ShowModal(), as FormShow() of the year dialog reads the bank's row through
    // this source. The edits write into the same row as the detail form, so nothing has to be
    // copied back when the dialog closes.
    d->Liga(m_banco);
    try {
        d->ShowModal();
    } catch (...) {
        delete d;
        throw;
    }
    delete d;
}

// ---------------------------------------------------------------------------------------------

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(QWidget *owner, const QString &caption, const QString &linha, const QString &coluna)
    : TF_Single_Form(owner)
{
    // Common part of the cheque dialogs: a line and a column, each bound to the bank column named
    // by the subclass. The data source is still missing and comes with Liga().
    SetCaption(caption);
    m_corpo = Panel_Client;
    // The subclasses for the year and the due date add a row to this layout and cast it back to
    // QFormLayout, so its type must not change without changing them.
    auto *f = new QFormLayout(Panel_Client);
    auto numero = [this](const QString &nome, const QString &campo) {
        auto *e = new TDBEdit(Panel_Client);
        e->setObjectName(nome);
        e->SetDataField(campo);
        // Accepts whole numbers from 0 to 999. The edit is the validator's parent and deletes it
        // along with itself.
        e->setValidator(new QIntValidator(0, 999, e));
        return e;
    };
    SpinEditLinha = numero(QStringLiteral("SpinEditLinha"), linha);
    SpinEditColuna = numero(QStringLiteral("SpinEditColuna"), coluna);
    f->addRow(QStringLiteral("Linha"), SpinEditLinha);
    f->addRow(QStringLiteral("Coluna"), SpinEditColuna);
    resize(300, 150);
}

void TF_Detalhe_Banco_Cheque::Liga(TDataSource *banco)
{
    // Finds the edits by type, so one added by a subclass, such as edtDescricao, is bound without
    // further code. It therefore has to be called after the subclass constructor has finished.
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(banco);
}

void TF_Detalhe_Banco_Cheque::FormShow()
{
    TF_Single_Form::FormShow();
    // The due date dialog clears m_focaLinha, so there the focus is not moved to the line field.
    if (m_focaLinha)
        SpinEditLinha->setFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(QObject *sender)
{
    // Leaving the control posts what was typed into the row.
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(sender);
}

// This dialog and the similar ones below differ in caption, object name and the pair of columns
// they edit. The columns must be in colunasGravadas(), otherwise the positions typed here would
// not be written by the UPDATE.
TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes do Valor..."), QStringLiteral("LINHA_VALOR"), QStringLiteral("COLUNA_VALOR"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Valores"));
}

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes do Extenso 1..."), QStringLiteral("LINHA_EXTENSO1"), QStringLiteral("COLUNA_EXTENSO1"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Extenso"));
}

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes do Extenso 2..."), QStringLiteral("LINHA_EXTENSO2"), QStringLiteral("COLUNA_EXTENSO2"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Extenso2"));
}

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes do Nominal..."), QStringLiteral("LINHA_NOMINAL"), QStringLiteral("COLUNA_NOMINAL"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Nominal"));
}

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes da Cidade e Data..."), QStringLiteral("LINHA_DATA"), QStringLiteral("COLUNA_DATA"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Data"));
}

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes do Ano..."), QStringLiteral("LINHA_ANO"), QStringLiteral("COLUNA_ANO"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Ano"));
    cbQtdCaracteres = new TComboBox(Panel_Client);
    cbQtdCaracteres->setObjectName(QStringLiteral("cbQtdCaracteres"));
    static_cast<QFormLayout *>(Panel_Client->layout())->addRow(QStringLiteral("Qtd. Caracteres"), cbQtdCaracteres);
    // The combo is not bound to the data, so the choice is written by hand when the list closes.
    // The dataset is reached through the line edit's link, which Liga() has set; without a link or
    // a chosen item nothing is written.
    cbQtdCaracteres->OnCloseUp = [this](QObject *, int i) {
        TDataSet *ds = SpinEditLinha->DataLink.DataSource() ? SpinEditLinha->DataLink.DataSource()->DataSet() : nullptr;
        if (!ds || i < 0)
            return;
        // A field can be assigned just while its row is being edited or inserted, so a row in
        // browse state is opened first.
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
        // Stores the number attached to the item and not its text: choosing "2 - AA" writes 2.
        ds->FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS"))->SetValue(cbQtdCaracteres->ItemObject(i));
    };
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow()
{
    // The two lengths of the year, built on every show.
    cbQtdCaracteres->clear();
    // The order of the two items matters, as setCurrentIndex() below counts on 4 at index 0 and 2
    // at index 1.
    cbQtdCaracteres->addItem(QStringLiteral("4 - AAAA"), 4);
    cbQtdCaracteres->addItem(QStringLiteral("2 - AA"), 2);
    TDataSet *ds = SpinEditLinha->DataLink.DataSource() ? SpinEditLinha->DataLink.DataSource()->DataSet() : nullptr;
    const int casas = ds ? ds->FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS"))->AsInteger() : 0;
    // A stored 4 selects the first item and a 2 the second. Another value, or a missing data
    // source, which gives 0 here, leaves the combo without a selection, so the user sees that no
    // valid length is set.
    cbQtdCaracteres->setCurrentIndex(casas == 4 ? 0 : casas == 2 ? 1 : -1);
    TF_Detalhe_Banco_Cheque::FormShow();
}

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(QWidget *owner)
    : TF_Detalhe_Banco_Cheque(owner, QStringLiteral("Detalhes Vencimento"), QStringLiteral("LINHA_VENCIMENTO"), QStringLiteral("COLUNA_VENCIMENTO"))
{
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque_Vencimento"));
    m_focaLinha = false;
    edtDescricao = new TDBEdit(Panel_Client);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    // Needs just the column here: Liga() finds this edit among the children and gives it the data
    // source together with the line and column edits.
    edtDescricao->SetDataField(QStringLiteral("DESCRICAO_VENCIMENTO"));
    static_cast<QFormLayout *>(Panel_Client->layout())->addRow(QStringLiteral("Descrição"), edtDescricao);
}
