/*
 * Queues collection instructions for open receivable titles and writes them together on
 * confirmation. The instruction code decides whether a charge species, and through it a bank
 * account, is also asked for. Searches fill Q_Titulo; titles added from it become rows of the
 * in-memory Q_Instrucao, where the detail dialog edits the row being appended, and gravaLinha
 * stores the rows one by one. The devolucao flag turns the screen into a step of a goods return:
 * F_DevolucaoMercadoria, which must then be open, supplies default instructions and complements,
 * and closing compares the stored total with the return.
 */
#include "finance/banks/U_Instrucao_Titulo.h"

#include "U_DevolucaoMercadoria.h"
#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "finance/receivables/EncargosAtraso.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

TF_Instrucao_Titulo *F_Instrucao_Titulo = nullptr;

namespace {

const QString kAtencao = QStringLiteral(".:: Atenção ::.");
// To the database this is an ordinary comment. aplicaOrdem looks for it to find where an ordering
// begins, so it can cut the old one off before adding another.
const QString kOrdemTitulo = QStringLiteral("/* Clausula ORDER BY T */");

// The open titles as the list shows them (the design text of Q_Titulo).
const QString kSqlTitulo = QStringLiteral(
    "SELECT /*PRG #4058*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
    "       T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
    "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\",\n"
    "       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM NOVRA_FIN.V_TITULO_RECEBER T\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)\n"
    "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:codigo_empresa_local, 0, T.CODIGO_EMPRESA_LOCAL, :codigo_empresa_local)");

// Open titles of closed load lists with a bank-remitted species and a bank-collection charge,
// that no remittance instruction has reached yet.
const QString kSqlPastasFechadas = QStringLiteral(
    "SELECT /*PRG #4058*/ DISTINCT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
    "       E.CODIGO_ESPECIE \"Especie\", SUBSTR(NOVRA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\",\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\",\n"
    "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN NOVRA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
    "  JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND RO.DATA_BAIXA IS NOT NULL\n"
    "   AND E.REMESSA_BANCARIA = 1\n"
    "   AND EC.TIPO = 'CO'\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)\n"
    "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:codigo_empresa_local, 0, T.CODIGO_EMPRESA_LOCAL, :codigo_empresa_local)\n"
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
    "                     JOIN NOVRA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
    "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.GERA_REMESSA = 1)");

// Serves two uses: with binds in the account lookup, and with both parameters replaced by numbers
// for the search dialog. Callers rely on the column order: "Chave" is the seventh column, which
// the dialog returns, and their "ORDER BY 3, 1" means bank and account number. It carries no
// ordering of its own because callers wrap or extend it. The company condition accepts accounts of
// the local company itself and of the companies that list it in FILIAL.
const QString kSqlContas = QStringLiteral(
    "SELECT /*PRG #4058*/ C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", A.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\n"
    "       A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
    "  FROM NOVRA_FIN.CONTA_CORRENTE C\n"
    "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    " WHERE A.CODIGO_BANCO = :BANCO\n"
    "   AND (C.CODIGO_EMPRESA = :EMPRESA_LOCAL\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA_LOCAL))");

QString texto(const QVariant &v) { return TextoDoValor(v); }

// A number the program itself writes into SQL text (keys, limits): never typed text.
QString numeroSql(double v) { return QString::number(v, 'f', 0); }

// Abort leaves the running event through an exception, as in the VCL, so nothing after a call to
// this function runs and callers need no return of their own. The focus is set first so that the
// user lands on the field to correct.
void erro(const QString &mensagem, QWidget *foco)
{
    MessageBox(mensagem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    if (foco)
        foco->setFocus();
    Abort();
}

// Unlike erro, this one comes back to the caller. A caller that must stop has to return or call
// Abort itself, as Edit_EspecieExit does.
void atencao(const QString &mensagem, QWidget *foco, int icone = MB_ICONWARNING)
{
    MessageBox(mensagem, kAtencao, MB_OK | icone);
    if (foco)
        foco->setFocus();
}

// existe separates an unknown code from a known one with empty columns. The numbers start at 0, so
// a code that was not found also has no permission and takes no complement.
struct DadosInstrucao {
    bool existe = false;
    QString campo, descricao, tipoComplemento;
    int complemento = 0, permissao = 0, geraRemessa = 0;
};

// An empty or non-numeric code throws, while a numeric code without a row comes back with existe
// false and leaves the refusal to the caller. The field and the complement type are trimmed and
// upper-cased because callers compare them with single capitals such as "I", "N", "D" and "V".
DadosInstrucao leInstrucao(const QString &codigo)
{
    DadosInstrucao d;
    bool ok = false;
    const double c = codigo.trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(codigo.trimmed()));
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #4058*/ CAMPO_MODIFICACAO, DESCRICAO, TIPO_COMPLEMENTO, NVL(COMPLEMENTO, 0) COMPLEMENTO, NVL(GERA_REMESSA, 0) GERA_REMESSA,\n"
        "       NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM NOVRA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(c);
    q->Open();
    if (q->IsEmpty())
        return d;
    d.existe = true;
    d.campo = q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString().trimmed().toUpper();
    d.descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    d.tipoComplemento = q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString().trimmed().toUpper();
    d.complemento = q->FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger();
    d.geraRemessa = q->FieldByName(QStringLiteral("GERA_REMESSA"))->AsInteger();
    d.permissao = q->FieldByName(QStringLiteral("PERMISSAO"))->AsInteger();
    return d;
}

// The two refusals every use of a typed instruction starts with.
DadosInstrucao instrucaoPermitida(TEdit *edit)
{
    // Both refusals end in Abort, so a caller that gets past this function has an existing
    // instruction the user may use. b_adicionaClick relies on that and ignores the result.
    const DadosInstrucao d = leInstrucao(edit->Text());
    if (!d.existe)
        erro(QStringLiteral("Instrução cobrança inválida !"), edit);
    if (d.permissao == 0) {
        MessageBox(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"%2\".  Por favor, verifique")
                       .arg(UsuarioBanco(), d.descricao),
                   QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        edit->setFocus();
        Abort();
    }
    return d;
}

TSpeedButton *lupa(QWidget *pai, const char *nome)
{
    auto *b = new TSpeedButton(pai, QStringLiteral("..."));
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A lookup row of the grid: caption, a code edit, its "..." and the description beside them.
struct LinhaBusca {
    TEdit *edit;
    TSpeedButton *botao;
    TLabel *descricao;
};
// Builds the caption, edit and button into columns 0 to 2. The description label is created but
// not placed; the caller adds it, because its column span differs from row to row.
LinhaBusca linhaBusca(QWidget *pai, QGridLayout *grade, int linha, const QString &rotulo, const char *edit, const char *botao, const char *descricao,
                      const QString &textoDescricao = QString())
{
    grade->addWidget(new TLabel(pai, rotulo), linha, 0);
    LinhaBusca l{nomeado(new TEdit(pai), edit), lupa(pai, botao), nomeado(new TLabel(pai, textoDescricao), descricao)};
    l.edit->setMaximumWidth(90);
    grade->addWidget(l.edit, linha, 1);
    grade->addWidget(l.botao, linha, 2);
    return l;
}


// F3 in an edit clicks its search button when it is enabled.
void f3Clica(TEdit *edit, TSpeedButton *botao)
{
    // The lambda keeps the button's pointer, so edit and button must live equally long, which
    // holds for widgets of one form. A disabled button also blocks the key, so F3 opens no lookup
    // that the current instruction has closed. The assignment replaces any earlier key handler of
    // the edit.
    edit->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3 && botao->isEnabled())
            botao->Click();
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void TContaCorrente::carregaDados(double sequencial)
{
    // The key is stored only when a row is found; otherwise the data is reset. A key of 0
    // therefore means that no account is loaded, and SelecionaContaCorrente tests exactly that
    // after calling this.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #4058*/ C.NUMERO_CONTA, C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
        "  FROM NOVRA_FIN.CONTA_CORRENTE C\n"
        "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(sequencial);
    q->Open();
    if (q->IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = sequencial;
    numeroConta = q->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsFloat();
    codigoBanco = q->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
    descricaoConta = q->FieldByName(QStringLiteral("NOME"))->AsString();
    nomeBanco = q->FieldByName(QStringLiteral("NOME_BANCO"))->AsString();
    codigoAgencia = q->FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString();
    nomeAgencia = q->FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString();
}

void TContaCorrente::limpaDados()
{
    // Clears the key together with the texts, so an account chosen for one instruction cannot be
    // stored with a later one.
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ---------------------------------------------------------------------------------------------

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget *owner, TF_Instrucao_Titulo *tela) : TFilter(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    auto *grade = new QGridLayout(Panel_Client);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Data")), 0, 0);
    AdrockDBDateTimeEdit1 = nomeado(new TDBDateEdit(Panel_Client), "AdrockDBDateTimeEdit1");
    grade->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Complemento")), 1, 0);
    DBEdit1 = nomeado(new TDBEdit(Panel_Client), "DBEdit1");
    grade->addWidget(DBEdit1, 1, 1);
    grade->addWidget(new TLabel(Panel_Client, QStringLiteral("Observação")), 2, 0, Qt::AlignTop);
    DBMemo1 = nomeado(new TDBMemo(Panel_Client), "DBMemo1");
    DBMemo1->setMinimumSize(420, 120);
    grade->addWidget(DBMemo1, 2, 1);
    // The three editors work straight on the screen's pending row through DS_Instrucao, with no
    // copy in the dialog. That data source must exist before the dialog is created, and the
    // screen's constructor keeps that order.
    for (auto *c : std::initializer_list<TFieldDataLink *>{&DBEdit1->DataLink, &DBMemo1->DataLink, &AdrockDBDateTimeEdit1->DataLink})
        c->SetDataSource(tela->DS_Instrucao);
    DBEdit1->SetDataField(QStringLiteral("COMPLEMENTO"));
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA"));
    PopupMenu1 = new TPopupMenu(this);
    OK1 = PopupMenu1->AddForButton(QStringLiteral("&OK"), QStringLiteral("Ins"), B_OK);
    Cancela1 = PopupMenu1->AddForButton(QStringLiteral("&Cancela"), QStringLiteral("Esc"), B_Cancela);
}

void TF_Instrucao_Titulo_Detalhe::FormShow()
{
    TFilter::FormShow();
    TDataSet *pendente = m_tela->Q_Instrucao;
    // When b_adicionaClick opens the dialog, novaLinha has just appended the row and it is in
    // insert state. Edit is needed only when the dialog opens over a row already posted, because
    // the assignment below needs an editable row.
    if (pendente->State() == TDataSetState::dsBrowse)
        pendente->Edit();
    // The server's date replaces the workstation date that b_adicionaClick may have put there. The
    // date edit is then disabled, so the user sees the date but cannot change it.
    pendente->FieldByName(QStringLiteral("DATA"))->SetAsDate(DataHoraServidor().date());
    AdrockDBDateTimeEdit1->setEnabled(false);
    // novaLinha enables the complement edit only for an instruction that takes a complement;
    // otherwise typing starts in the observation.
    if (DBEdit1->isEnabled())
        SetActiveControl(DBEdit1);
    else
        SetActiveControl(DBMemo1);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(QObject *)
{
    ClearFocus();  // the typed complement reaches the pending row first
    const DadosInstrucao instrucao = leInstrucao(m_tela->Edit_Instrucao->Text());
    // An instruction that takes no complement has "." there, which no check of its type is for.
    const QString tipo = instrucao.complemento == 1 ? instrucao.tipoComplemento : QString();
    const QString complemento = m_tela->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString().trimmed();
    // Only types "N" and "D" are checked. A number must parse and may be zero but not negative; a
    // date must exist in the form dd/MM/yyyy, so 30/02/2023 and an empty text are both refused.
    // Each erro aborts the click, the modal result stays unset and the dialog remains open on the
    // complement.
    if (tipo == QLatin1String("N")) {
        double v = 0;
        if (!sys::strToFloat(complemento, v))
            erro(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(complemento), DBEdit1);
        if (v < 0)
            erro(QStringLiteral("Não são permitidos valores negativos!"), DBEdit1);
    } else if (tipo == QLatin1String("D")) {
        if (!QDate::fromString(complemento, QStringLiteral("dd/MM/yyyy")).isValid())
            erro(QStringLiteral("Data inválida. Por favor, verifique!"), DBEdit1);
    }
    SetModalResult(mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// ---------------------------------------------------------------------------------------------

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget *owner) : TF_Single_Form(owner), contaCorrenteSelecionada(std::make_unique<TContaCorrente>())
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    SetCaption(QStringLiteral("Instruções"));
    Q_Titulo = NovaQuery(this, QStringLiteral("Q_Titulo"), kSqlTitulo);
    DS_Titulo = new TDataSource(this);
    DS_Titulo->SetDataSet(Q_Titulo);
    // Binding happens at every open, so a search only has to change the SQL text; company, period
    // and species are read from the controls at that moment.
    Q_Titulo->BeforeOpen = [this](TDataSet *) { ligaParametros(Q_Titulo); };
    // The format is applied again after every open, since the text and with it the columns can
    // change. FindField lets a list without a "Valor" column pass.
    Q_Titulo->AfterOpen = [this](TDataSet *) {
        if (TField *f = Q_Titulo->FindField(QStringLiteral("Valor")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    // Runs the search of SpeedButton2Click apart from the visible list. It starts without text and
    // shares the binding of Q_Titulo, because both run the same kinds of search text.
    Q_Auxiliar = NovaQuery(this, QStringLiteral("Q_Auxiliar"), QString());
    Q_Auxiliar->BeforeOpen = [this](TDataSet *) { ligaParametros(Q_Auxiliar); };
    // The extra row with key 0 works together with the DECODE of the list texts: when 0 is bound,
    // the column is compared with itself and the company filter drops out.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT * FROM (SELECT /*PRG #4058*/ CODIGO_EMPRESA,\n"
                                         "       '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                         "  FROM NOVRA_FIS.EMPRESA WHERE NOVRA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                                         " UNION ALL SELECT 0, '<Todas>' FROM DUAL) X ORDER BY RAZAO_SOCIAL"));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Parametro = NovaQuery(this, QStringLiteral("Q_Parametro"),
                            QStringLiteral("SELECT /*PRG #4058*/ CODIGO_INSTRUCAO_COBRANCA FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q_Parametros_Financeiro = NovaQuery(this, QStringLiteral("Q_Parametros_Financeiro"),
                                        QStringLiteral("SELECT /*PRG #4058*/ CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,\n"
                                                       "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,\n"
                                                       "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\n"
                                                       "  FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));

    // The pending rows live in memory, and nothing in them reaches the database before gravaLinha.
    // FAVORECIDO and DESCRICAO_INSTRUCAO hold 40 characters, which is why preencheLinha cuts both
    // texts at 40.
    Q_Instrucao = new TRxMemoryData(this);
    Q_Instrucao->setObjectName(QStringLiteral("Q_Instrucao"));
    Q_Instrucao->AddField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), TFieldType::Float);
    Q_Instrucao->AddField(QStringLiteral("NUMERO_TITULO"), TFieldType::String, 30);
    Q_Instrucao->AddField(QStringLiteral("NUMERO_TITULO_BANCO"), TFieldType::String, 30);
    Q_Instrucao->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    Q_Instrucao->AddField(QStringLiteral("VALOR"), TFieldType::Float);
    Q_Instrucao->AddField(QStringLiteral("FAVORECIDO"), TFieldType::String, 40);
    Q_Instrucao->AddField(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), TFieldType::Float);
    Q_Instrucao->AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    Q_Instrucao->AddField(QStringLiteral("USUARIO"), TFieldType::Float);
    Q_Instrucao->AddField(QStringLiteral("COMPLEMENTO"), TFieldType::String, 30);
    Q_Instrucao->AddField(QStringLiteral("DESCRICAO_INSTRUCAO"), TFieldType::String, 40);
    Q_Instrucao->AddField(QStringLiteral("ID_ESPECIE_COBRANCA"), TFieldType::Float);
    Q_Instrucao->AddField(QStringLiteral("OBSERVACAO"), TFieldType::String, 1024);
    Q_Instrucao->AddField(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), TFieldType::Float);
    Q_Instrucao->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral(",0.00");
    DS_Instrucao = new TDataSource(this);
    DS_Instrucao->SetDataSet(Q_Instrucao);

    montaTela();
    // The design text is kept apart because textoBase starts every ordinary search from it. The
    // last search starts out equal to it, so the first showing lists the titles without a typed
    // filter.
    sql_anterior_titulo = Q_Titulo->SQL.Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    // Created only now because its constructor links its editors to DS_Instrucao.
    F_Instrucao_Titulo_Detalhe = CreateForm<TF_Instrucao_Titulo_Detalhe>(this, this);
    Q_Empresa->Open();
    DBLookupComboBox1->reloadList();
    // Key 0 is the row for all companies. It is chosen after the list is loaded, so the key has a
    // row to match.
    DBLookupComboBox1->SetKeyValue(0);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo()
{
    // Only the instance the global points at resets it; destroying another instance leaves the
    // pointer as it is.
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

// Creates the widgets with their start values first and attaches the handlers near the end, so no
// handler runs while a control it touches is still missing. Later code uses the state of some
// widgets as flags: an enabled Edit_Especie means that the instruction takes a species, and a
// visible pnlContaCorrente means that an account is required.
void TF_Instrucao_Titulo::montaTela()
{
    auto *corpo = new QVBoxLayout(Panel_Client);

    auto *topo = new QGridLayout();
    corpo->addLayout(topo);
    const LinhaBusca instrucao = linhaBusca(Panel_Client, topo, 0, QStringLiteral("Instrução"), "Edit_Instrucao", "b_instrucao", "Lb_Instrucao",
                                            QStringLiteral("< Nenhum >"));
    Edit_Instrucao = instrucao.edit;
    b_instrucao = instrucao.botao;
    Lb_Instrucao = instrucao.descricao;
    topo->addWidget(Lb_Instrucao, 0, 3);
    const LinhaBusca especie = linhaBusca(Panel_Client, topo, 1, QStringLiteral("Espécie Cobrança"), "Edit_Especie", "b_especie", "Lb_Especie",
                                          QStringLiteral("< Nenhum >"));
    Edit_Especie = especie.edit;
    b_especie = especie.botao;
    Lb_Especie = especie.descricao;
    topo->addWidget(Lb_Especie, 1, 3);
    topo->setColumnStretch(3, 1);

    pnlContaCorrente = nomeado(new TPanel(Panel_Client), "pnlContaCorrente");
    auto *conta = new QGridLayout(pnlContaCorrente);
    conta->setContentsMargins(0, 0, 0, 0);
    const LinhaBusca empresaLocal = linhaBusca(pnlContaCorrente, conta, 0, QStringLiteral("Empresa Local"), "EdtEmpresaLocal", "b_pesquisaEmpresaLocal",
                                               "lblDescricaoEmpresaLocal");
    EdtEmpresaLocal = empresaLocal.edit;
    b_pesquisaEmpresaLocal = empresaLocal.botao;
    lblDescricaoEmpresaLocal = empresaLocal.descricao;
    conta->addWidget(lblDescricaoEmpresaLocal, 0, 3, 1, 3);
    const LinhaBusca contaCorrente = linhaBusca(pnlContaCorrente, conta, 1, QStringLiteral("Conta Corrente"), "EdtContaCorrente",
                                                "b_pesquisaContaCorrente", "lblDescricaoContaCorrente");
    EdtContaCorrente = contaCorrente.edit;
    b_pesquisaContaCorrente = contaCorrente.botao;
    lblDescricaoContaCorrente = contaCorrente.descricao;
    conta->addWidget(lblDescricaoContaCorrente, 1, 3);
    lblDescricaoBanco = nomeado(new TLabel(pnlContaCorrente), "lblDescricaoBanco");
    conta->addWidget(lblDescricaoBanco, 1, 4);
    lblDescricaoAgencia = nomeado(new TLabel(pnlContaCorrente), "lblDescricaoAgencia");
    conta->addWidget(lblDescricaoAgencia, 1, 5);
    conta->setColumnStretch(5, 1);
    corpo->addWidget(pnlContaCorrente);

    auto *filtros = new QGridLayout();
    corpo->addLayout(filtros);
    filtros->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")), 0, 0);
    DBLookupComboBox1 = nomeado(new TDBLookupComboBox(Panel_Client), "DBLookupComboBox1");
    DBLookupComboBox1->ListSource = DS_Empresa;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->setMinimumWidth(260);
    filtros->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    CheckBox1 = nomeado(new TCheckBox(Panel_Client, QStringLiteral("Período")), "CheckBox1");
    filtros->addWidget(CheckBox1, 0, 4);
    RadioButton1 = nomeado(new TRadioButton(Panel_Client, QStringLiteral("Vencimento")), "RadioButton1");
    RadioButton2 = nomeado(new TRadioButton(Panel_Client, QStringLiteral("Emissão")), "RadioButton2");
    RadioButton1->SetChecked(true);
    auto *periodo = new QWidget(Panel_Client);
    auto *lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(RadioButton1);
    lp->addWidget(RadioButton2);
    DateInicial = nomeado(new TDateTimePicker(Panel_Client), "DateInicial");
    DateFinal = nomeado(new TDateTimePicker(Panel_Client), "DateFinal");
    for (TDateTimePicker *d : {DateInicial, DateFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->SetDate(QDate::currentDate());
        d->setVisible(false);
        lp->addWidget(d);
    }
    RadioButton1->setVisible(false);
    RadioButton2->setVisible(false);
    filtros->addWidget(periodo, 0, 5, 1, 3);
    CheckBox2 = nomeado(new TCheckBox(Panel_Client, QStringLiteral("Todos os Títulos de Pastas Fechadas")), "CheckBox2");
    filtros->addWidget(CheckBox2, 1, 0, 1, 3);
    cbEspecie = nomeado(new TCheckBox(Panel_Client, QStringLiteral("Espécie")), "cbEspecie");
    filtros->addWidget(cbEspecie, 1, 4);
    edEspecie = nomeado(new TEdit(Panel_Client), "edEspecie");
    edEspecie->setMaximumWidth(90);
    filtros->addWidget(edEspecie, 1, 5);
    SpeedButton1 = lupa(Panel_Client, "SpeedButton1");
    filtros->addWidget(SpeedButton1, 1, 6);
    lbEspecie = nomeado(new TLabel(Panel_Client), "lbEspecie");
    filtros->addWidget(lbEspecie, 1, 7);
    // The species filter belongs to the closed-folders search and starts hidden, in step with the
    // unchecked CheckBox2; CheckBox2Click shows it.
    for (QWidget *w : std::initializer_list<QWidget *>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(false);

    filtros->addWidget(new TLabel(Panel_Client, QStringLiteral("Campo")), 2, 0);
    ComboBox1 = nomeado(new TComboBox(Panel_Client), "ComboBox1");
    filtros->addWidget(ComboBox1, 2, 1);
    ComboBox2 = nomeado(new TComboBox(Panel_Client), "ComboBox2");
    // These texts are more than captions: linhaFiltro passes the chosen one to PredicadoPesquisa
    // as the operator, so changing a text here changes what the search does.
    ComboBox2->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    ComboBox2->SetItemIndex(0);
    filtros->addWidget(ComboBox2, 2, 2);
    Word_Search = nomeado(new TEdit(Panel_Client), "Word_Search");
    filtros->addWidget(Word_Search, 2, 3, 1, 2);
    RadioMaiuscula = nomeado(new TRadioButton(Panel_Client, QStringLiteral("&Maiúsculas")), "RadioMaiuscula");
    RadioMinuscula = nomeado(new TRadioButton(Panel_Client, QStringLiteral("Mi&núsculas")), "RadioMinuscula");
    RadioIdentico = nomeado(new TRadioButton(Panel_Client, QStringLiteral("I&dêntico")), "RadioIdentico");
    RadioMaiuscula->SetChecked(true);
    // Each pair or trio of choices is one choice.
    auto *caixa = new QButtonGroup(this);
    for (TRadioButton *r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        caixa->addButton(r);
    auto *data = new QButtonGroup(this);
    data->addButton(RadioButton1);
    data->addButton(RadioButton2);
    filtros->addWidget(RadioMaiuscula, 2, 5);
    filtros->addWidget(RadioMinuscula, 2, 6);
    filtros->addWidget(RadioIdentico, 2, 7);
    filtros->setColumnStretch(8, 1);

    auto *acoes = new QHBoxLayout();
    corpo->addLayout(acoes);
    B_Pesquisa = nomeado(new TButton(Panel_Client, QStringLiteral("&Pesquisar")), "B_Pesquisa");
    SpeedButton2 = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Pesquisar e &Incluir")), "SpeedButton2");
    b_seleciona = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Selecionar &Todos")), "b_seleciona");
    b_adiciona = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Adiciona")), "b_adiciona");
    b_remove = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Remove")), "b_remove");
    b_confirmar = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Confirmar")), "b_confirmar");
    for (QWidget *w : std::initializer_list<QWidget *>{B_Pesquisa, SpeedButton2, b_seleciona, b_adiciona, b_remove, b_confirmar})
        acoes->addWidget(w);
    acoes->addStretch(1);

    DBGrid1 = nomeado(new TDBGrid(Panel_Client), "DBGrid1");
    DBGrid1->SetDataSource(DS_Titulo);
    DBGrid1->SetReadOnly(true);
    // Multiple selection matters to b_adicionaClick, which takes two or more marked rows as a
    // batch and fewer as the current title alone.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->setMinimumHeight(180);
    corpo->addWidget(DBGrid1, 3);
    DBGrid2 = nomeado(new TDBGrid(Panel_Client), "DBGrid2");
    DBGrid2->SetDataSource(DS_Instrucao);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 60);
    DBGrid2->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"), 90);
    DBGrid2->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 80);
    DBGrid2->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
    DBGrid2->AddColumn(QStringLiteral("FAVORECIDO"), QStringLiteral("Favorecido"), 180);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QStringLiteral("Instrução"), 60);
    DBGrid2->AddColumn(QStringLiteral("DESCRICAO_INSTRUCAO"), QStringLiteral("Descrição"), 160);
    DBGrid2->AddColumn(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 90);
    DBGrid2->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 200);
    DBGrid2->setMinimumHeight(120);
    corpo->addWidget(DBGrid2, 2);
    auto *rodape = new QHBoxLayout();
    corpo->addLayout(rodape);
    rodape->addStretch(1);
    rodape->addWidget(new TLabel(Panel_Client, QStringLiteral("Total")));
    Label6 = nomeado(new TLabel(Panel_Client, QStringLiteral("0,00")), "Label6");
    rodape->addWidget(Label6);

    PopupMenu1 = new TPopupMenu(this);
    Adiciona1 = PopupMenu1->AddForButton(QStringLiteral("&Adiciona"), QStringLiteral("Ins"), b_adiciona);
    Remove1 = PopupMenu1->AddForButton(QStringLiteral("&Remove"), QStringLiteral("Ctrl+Del"), b_remove);

    // Handlers.
    b_instrucao->OnClick = [this](QObject *) { b_instrucaoClick(); };
    Edit_Instrucao->OnExit = [this](QObject *) { Edit_InstrucaoExit(); };
    f3Clica(Edit_Instrucao, b_instrucao);
    b_especie->OnClick = [this](QObject *) { b_especieClick(); };
    Edit_Especie->OnExit = [this](QObject *) { Edit_EspecieExit(); };
    f3Clica(Edit_Especie, b_especie);
    b_pesquisaEmpresaLocal->OnClick = [this](QObject *) { ValidaEmpresaLocal(true); };
    EdtEmpresaLocal->OnExit = [this](QObject *) { ValidaEmpresaLocal(false); };
    f3Clica(EdtEmpresaLocal, b_pesquisaEmpresaLocal);
    b_pesquisaContaCorrente->OnClick = [this](QObject *) { b_pesquisaContaCorrenteClick(); };
    EdtContaCorrente->OnExit = [this](QObject *) { EdtContaCorrenteExit(); };
    f3Clica(EdtContaCorrente, b_pesquisaContaCorrente);
    CheckBox1->OnClick = [this](QObject *) { CheckBox1Click(); };
    CheckBox2->OnClick = [this](QObject *) { CheckBox2Click(); };
    cbEspecie->OnClick = [this](QObject *) { cbEspecieClick(); };
    SpeedButton1->OnClick = [this](QObject *) { SpeedButton1Click(); };
    edEspecie->OnExit = [this](QObject *) { edEspecieExit(); };
    f3Clica(edEspecie, SpeedButton1);
    B_Pesquisa->OnClick = [this](QObject *) { B_PesquisaClick(); };
    SpeedButton2->OnClick = [this](QObject *) { SpeedButton2Click(); };
    b_seleciona->OnClick = [this](QObject *) { b_selecionaClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_remove->OnClick = [this](QObject *) { b_removeClick(); };
    b_confirmar->OnClick = [this](QObject *) { b_confirmarClick(); };
    DBGrid1->OnTitleClick = [this](QObject *, int column) { DBGrid1TitleClick(column); };
    // No instruction is chosen yet, so everything that depends on one starts closed.
    // Edit_InstrucaoExit opens the species, Edit_EspecieExit opens the account panel, and the row
    // buttons follow the contents of the two lists.
    pnlContaCorrente->setVisible(false);
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    b_adiciona->setEnabled(false);
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
}

void TF_Instrucao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    pnlContaCorrente->setVisible(false);
    // Empties two key sets of NOVRA.CLAUSULA_IN: 0 holds the titles found by SpeedButton2Click,
    // and 5 holds the titles already given an instruction in return mode. Leftovers in them would
    // narrow the list to old results or hide titles that are still to be treated.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    Lb_Especie->SetCaption(QStringLiteral("< Nenhum >"));
    // From here on the list collects the keys written during this showing, and verificaFechamento
    // may take back only those.
    m_gravadas.clear();
    // Return mode reads the return from the host's return screen, which must be open.
    if (devolucao && !F_DevolucaoMercadoria)
        throw Exception(QStringLiteral("A tela de Devolução de Produtos não está aberta."));
    // Outside return mode the last search text runs again without the pending titles. In return
    // mode the text already on Q_Titulo is opened as it stands and remembered in m_sqlSemOrdem,
    // the text that aplicaOrdem sorts from.
    if (!devolucao) {
        Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
        Montar_SQL_Titulo();
    } else {
        if (!Q_Titulo->Active())
            Q_Titulo->Open();
        m_sqlSemOrdem = Q_Titulo->SQL.Text();
        b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
    }
    // The fields offered for searching are the columns of the list, so this can only follow its
    // opening. Index 4 is "Favorecido" in the design text; a list of four columns or fewer falls
    // back to the first one.
    QStringList campos;
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i)
        campos << Q_Titulo->Fields(i)->FieldName();
    ComboBox1->SetItems(campos);
    ComboBox1->SetItemIndex(campos.size() > 4 ? 4 : 0);
    // Reopening the in-memory table empties the pending rows, so the total and the two row buttons
    // start over with it.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    valor_total = 0;
    Label6->SetCaption(FormatFloat(QStringLiteral("0.00"), valor_total));
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaAtual());
    Q_Parametro->Open();
    // These default instruction codes are read only by propoeInstrucaoDevolucao, which has work to
    // do in return mode alone.
    if (devolucao) {
        Q_Parametros_Financeiro->Close();
        Q_Parametros_Financeiro->ParamByName(QStringLiteral("EMPRESA"))->SetValue(EmpresaAtual());
        Q_Parametros_Financeiro->Open();
    }
}

// ---------------------------------------------------------------------------------------------
// Instruction, species, local company and account.

void TF_Instrucao_Titulo::b_instrucaoClick()
{
    Edit_Instrucao->setFocus();
    QString sql = QStringLiteral("SELECT /*PRG #4058*/ UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\"\n"
                                 "  FROM NOVRA_FIN.INSTRUCAO_COBRANCA\n"
                                 " WHERE NOVRA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1");
    // The company's parameter is an upper limit for the codes offered: with 50 configured, the
    // dialog lists codes up to 50. Without a parameter row, or with a null value, there is no
    // limit.
    if (Q_Parametro->Active() && !Q_Parametro->IsEmpty() && !Q_Parametro->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->IsNull())
        sql += QStringLiteral("\n   AND CODIGO_INSTRUCAO_COBRANCA <= ") +
               numeroSql(Q_Parametro->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->AsFloat());
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    Edit_Instrucao->SetText(texto(escolha));
    // The exit handler is called directly, so a picked code goes through the same checks and the
    // same screen changes as a typed one.
    Edit_InstrucaoExit();
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    // Reset before anything is checked, so a refused or empty code does not keep the description
    // of the previous one.
    Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    if (Edit_Instrucao->Text().trimmed().isEmpty())
        return;
    const DadosInstrucao d = instrucaoPermitida(Edit_Instrucao);
    Lb_Instrucao->SetCaption(d.descricao);
    // Only an instruction whose field is "I" takes a charge species. The enabled state set here is
    // read again by b_adicionaClick and preencheLinha, which store a species only while the edit
    // is enabled.
    if (d.campo == QLatin1String("I")) {
        Edit_Especie->setEnabled(true);
        b_especie->setEnabled(true);
        Edit_Especie->setFocus();
        return;
    }
    // Any other instruction clears what belongs to a species: the code, the local company, the
    // account and their labels. Hiding the panel also switches off the local company filter in
    // ligaParametros and the account check in b_adicionaClick.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    for (TEdit *e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente})
        e->SetText(QString());
    for (TLabel *l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->SetCaption(QString());
    Lb_Especie->SetCaption(QStringLiteral("< Nenhum >"));
    contaCorrenteSelecionada->limpaDados();
    pnlContaCorrente->setVisible(false);
    if (ComboBox1->isEnabled())
        ComboBox1->setFocus();
}

void TF_Instrucao_Titulo::b_especieClick()
{
    Edit_Especie->setFocus();
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha =
        F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #4058*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM NOVRA_FIN.ESPECIE_COBRANCA"), 2,
                                1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    Edit_Especie->SetText(texto(escolha));
    Edit_EspecieExit();
}

void TF_Instrucao_Titulo::Edit_EspecieExit()
{
    // With the edit enabled the species is mandatory, so leaving it empty warns and aborts the
    // exit instead of clearing the label quietly.
    if (Edit_Especie->Text().trimmed().isEmpty()) {
        atencao(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), Edit_Especie);
        Abort();
    }
    bool ok = false;
    const double especie = Edit_Especie->Text().trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(Edit_Especie->Text().trimmed()));
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4058*/ DESCRICAO, TIPO, NVL(COBRANCA_ELETRONICA, 0) COBRANCA_ELETRONICA\n"
                                         "  FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q->ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(especie);
    q->Open();
    const bool existe = !q->IsEmpty();
    // An account is asked for only when the charge type is "CO". An unknown species hides the
    // panel as well. The panel's visibility then serves as the flag for the local company filter,
    // the account check on adding and the account stored in the pending row.
    pnlContaCorrente->setVisible(existe && q->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("CO"));
    Lb_Especie->SetCaption(existe ? q->FieldByName(QStringLiteral("DESCRICAO"))->AsString() : QString());
    // The default instruction depends on electronic collection, known only once the species is
    // read; an unknown species counts as having none.
    if (devolucao)
        propoeInstrucaoDevolucao(existe ? q->FieldByName(QStringLiteral("COBRANCA_ELETRONICA"))->AsInteger() : 0);
}

// The return's default instruction by kind, extent and "Quebra de Peso", with or without
// electronic collection; for kind 8 its own pair wins.
void TF_Instrucao_Titulo::propoeInstrucaoDevolucao(int cobrancaEletronica)
{
    if (!F_DevolucaoMercadoria || !Q_Parametros_Financeiro->Active() || Q_Parametros_Financeiro->IsEmpty())
        return;
    const int tipo = F_DevolucaoMercadoria->AdrockRadioGroup1->ItemIndex();
    const bool integral = F_DevolucaoMercadoria->AdrockRadioGroup2->ItemIndex() == 1;
    const bool quebra = F_DevolucaoMercadoria->CheckBox1->Checked();
    const bool eletronica = cobrancaEletronica == 1;
    QString coluna;
    // The order of the tests matters: kind 0 with a weight break takes the classification pair
    // even when the return is integral. Kinds 0 and 1 are then split by extent, so kind 1,
    // partial, with electronic collection gives CODIGO_INSTRUCAO_PARCIAL. A kind without a rule
    // leaves coluna empty, and the typed instruction stays, as it does when the column found is
    // null.
    if (tipo == 6 || (tipo == 0 && quebra))
        coluna = eletronica ? QStringLiteral("CLASSIFICACAO_COM_ENVIO") : QStringLiteral("CLASSIFICACAO_SEM_ENVIO");
    else if ((tipo == 0 || tipo == 1) && integral)
        coluna = eletronica ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL") : QStringLiteral("INSTRUCAO_INTEGRAL_DEPOSITO");
    else if (tipo == 0 || tipo == 1)
        coluna = eletronica ? QStringLiteral("CODIGO_INSTRUCAO_PARCIAL") : QStringLiteral("INSTRUCAO_PARCIAL_DEPOSITO");
    if (tipo == 8)
        coluna = eletronica ? QStringLiteral("DEVOLUCAO_OUTRA_VENDA_C_ENVIO") : QStringLiteral("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    if (coluna.isEmpty())
        return;
    const QVariant codigo = Q_Parametros_Financeiro->FieldByName(coluna)->Value();
    if (codigo.isNull())
        return;
    Edit_Instrucao->SetText(texto(codigo));
    // The label is set here and not through Edit_InstrucaoExit, which would clear the species just
    // entered whenever the proposed instruction is not of field "I". The user's permission is
    // still tested when a title is added.
    Lb_Instrucao->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo)
                                 .toString());
}

void TF_Instrucao_Titulo::ValidaEmpresaLocal(bool chamadaBotao)
{
    // One method serves the search button and the leaving of the edit. A cancelled dialog keeps
    // the code already in the edit, which is then checked like a typed one; an empty edit ends the
    // check without a message.
    if (chamadaBotao && b_pesquisaEmpresaLocal->isEnabled()) {
        F_PesquisaGlobal2->Query->Close();
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT /*PRG #4058*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM NOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"), 1,
            2, 1, pgWordSearch);
        if (!escolha.isNull() && escolha.isValid())
            EdtEmpresaLocal->SetText(texto(escolha));
    }
    const QString codigo = EdtEmpresaLocal->Text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const double empresa = codigo.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(codigo));
    const QVariant razao = BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    if (razao.isNull()) {
        lblDescricaoEmpresaLocal->SetCaption(QString());
        atencao(QStringLiteral("Empresa Local não cadastrada!"), EdtEmpresaLocal);
        return;
    }
    lblDescricaoEmpresaLocal->SetCaption(razao.toString());
    // The local company is one of the list's filters, so a valid one runs the search again at
    // once. In return mode the click has no effect, because B_PesquisaClick returns immediately.
    B_Pesquisa->Click();
}

// Gives true only when contaCorrenteSelecionada holds an account that belongs to the species' bank
// and to the local company. Species, bank, company and account are checked in that order, since
// each is needed to look up the next, and each refusal has its own message. Called from the button
// it lets the user choose; from the edit's exit and from b_adicionaClick it looks up the typed
// number.
bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool chamadaBotao)
{
    if (Edit_Especie->Text().trimmed().isEmpty()) {
        atencao(QStringLiteral("Informe a Epécie de Cobrança!"), Edit_Especie);
        return false;
    }
    bool ok = false;
    const double especie = Edit_Especie->Text().trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(Edit_Especie->Text().trimmed()));
    auto e = NovaConsulta(QStringLiteral("SELECT /*PRG #4058*/ CODIGO_BANCO FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    e->ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(especie);
    e->Open();
    if (e->IsEmpty()) {
        atencao(QStringLiteral("Espécie de Cobrança não cadastrada!"), nullptr);
        return false;
    }
    if (e->FieldByName(QStringLiteral("CODIGO_BANCO"))->IsNull()) {
        atencao(QStringLiteral("Banco não informado na Epécie de Cobrança!"), nullptr);
        return false;
    }
    const double banco = e->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
    const QString local = EdtEmpresaLocal->Text().trimmed();
    if (local.isEmpty()) {
        atencao(QStringLiteral("Informe a Empresa Local!"), nullptr, MB_ICONINFORMATION);
        return false;
    }
    const double empresaLocal = local.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(local));

    QVariant chave;
    if (chamadaBotao && b_pesquisaContaCorrente->isEnabled()) {
        // The dialog's text takes no binds: the two numbers are the program's own.
        const QString sql = QString(kSqlContas)
                                .replace(QStringLiteral(":BANCO"), numeroSql(banco))
                                .replace(QStringLiteral(":EMPRESA_LOCAL"), numeroSql(empresaLocal)) +
                            QStringLiteral("\n ORDER BY 3, 1");
        F_PesquisaGlobal2->Query->Close();
        chave = F_PesquisaGlobal2->Open(sql, 7, 1, 1, pgWordSearch);
        if (!chave.isValid())
            chave = QVariant();
    }
    // On leaving the edit or adding a title the number is required; from the button it may be
    // empty, because the dialog supplies the account.
    if (EdtContaCorrente->Text().trimmed().isEmpty() && !chamadaBotao) {
        atencao(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança."),
                EdtContaCorrente);
        return false;
    }
    auto contas = NovaConsulta(QStringLiteral("SELECT * FROM (") + kSqlContas + QStringLiteral(") X\n"
                                                                                              " WHERE (:NUMERO IS NULL OR X.\"Número\" = :NUMERO)\n"
                                                                                              "   AND (:CHAVE IS NULL OR X.\"Chave\" = :CHAVE)\n"
                                                                                              " ORDER BY X.\"Banco\", X.\"Número\""));
    contas->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(banco);
    contas->ParamByName(QStringLiteral("EMPRESA_LOCAL"))->SetAsFloat(empresaLocal);
    // The button ignores the number still in the edit, so a new choice is not limited by the old
    // one.
    const QString numero = chamadaBotao ? QString() : EdtContaCorrente->Text().trimmed();
    // A null parameter switches its condition off, because ":NUMERO IS NULL OR ..." is then true.
    // The same holds for :CHAVE, which has a value only after a pick in the dialog.
    if (numero.isEmpty())
        contas->ParamByName(QStringLiteral("NUMERO"))->Clear();
    else
        contas->ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    contas->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    contas->Open();
    double escolhida = 0;
    if (contas->IsEmpty()) {
        for (TLabel *l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
            l->SetCaption(QString());
        atencao(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), EdtContaCorrente);
        return false;
    }
    // A single match is taken without asking. The test counts rows and not numbers, since one
    // account number can appear under several agencies.
    if (contas->RecordCount() == 1) {
        escolhida = contas->FieldByName(QStringLiteral("Chave"))->AsFloat();
    } else {
        // One number in several agencies or companies: the user picks one.
        const QString sql = QStringLiteral("SELECT * FROM (") +
                            QString(kSqlContas)
                                .replace(QStringLiteral(":BANCO"), numeroSql(banco))
                                .replace(QStringLiteral(":EMPRESA_LOCAL"), numeroSql(empresaLocal)) +
                            QStringLiteral(") X ORDER BY 3, 1");
        F_PesquisaGlobal2->Query->Close();
        const QVariant v = F_PesquisaGlobal2->Open(sql, 7, 1, 1, pgWordSearch);
        if (v.isNull() || !v.isValid()) {
            // Giving up the choice also drops an account loaded earlier, so that preencheLinha
            // cannot store it with the next titles.
            contaCorrenteSelecionada->limpaDados();
            return false;
        }
        escolhida = v.toDouble();
    }
    contaCorrenteSelecionada->carregaDados(escolhida);
    // The load finds nothing if the account has gone since the lookup; the key is then 0 and the
    // labels keep what they showed.
    if (contaCorrenteSelecionada->getSequencialContaCorrente() == 0)
        return false;
    lblDescricaoContaCorrente->SetCaption(contaCorrenteSelecionada->descricaoConta);
    lblDescricaoBanco->SetCaption(numeroSql(contaCorrenteSelecionada->codigoBanco) + QStringLiteral(" - ") + contaCorrenteSelecionada->nomeBanco);
    lblDescricaoAgencia->SetCaption(contaCorrenteSelecionada->codigoAgencia + QStringLiteral(" - ") + contaCorrenteSelecionada->nomeAgencia);
    // numeroSql writes the number without decimals, so 12345.0 appears as 12345 and can be looked
    // up again when the edit is left.
    EdtContaCorrente->SetText(numeroSql(contaCorrenteSelecionada->numeroConta));
    return true;
}

void TF_Instrucao_Titulo::b_pesquisaContaCorrenteClick() { SelecionaContaCorrente(true); }
void TF_Instrucao_Titulo::EdtContaCorrenteExit() { SelecionaContaCorrente(false); }

// ---------------------------------------------------------------------------------------------
// Search.

void TF_Instrucao_Titulo::CheckBox1Click()
{
    const bool on = CheckBox1->Checked();
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, DateInicial, DateFinal})
        w->setVisible(on);
    // Period and closed folders exclude each other. The other box is unchecked and its handler
    // called so that its controls disappear too; that nested call sees its box unchecked and does
    // not call back, which keeps the two handlers from looping.
    if (on) {
        DateInicial->SetDate(QDate::currentDate());
        DateFinal->SetDate(QDate::currentDate());
        CheckBox2->SetChecked(false);
        CheckBox2Click();
    }
}

void TF_Instrucao_Titulo::CheckBox2Click()
{
    const bool on = CheckBox2->Checked();
    for (QWidget *w : std::initializer_list<QWidget *>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(on);
    if (on) {
        // The species filter starts unchecked whenever the closed-folders search is switched on,
        // so a code left from an earlier use does not narrow the new one.
        cbEspecie->SetChecked(false);
        cbEspecieClick();
        CheckBox1->SetChecked(false);
        CheckBox1Click();
    }
}

void TF_Instrucao_Titulo::cbEspecieClick()
{
    // The edit's state follows the box; textoBase adds the species condition only while the box is
    // checked, whatever text the edit still holds.
    const bool on = cbEspecie->Checked();
    edEspecie->setEnabled(on);
    SpeedButton1->setEnabled(on);
    SetColor(edEspecie, on ? clr::clWhite : clr::clBtnFace);
}

void TF_Instrucao_Titulo::SpeedButton1Click()
{
    edEspecie->setFocus();
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha =
        F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #4058*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM NOVRA_FIN.ESPECIE_TITULO"), 2, 1, 1,
                                pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    edEspecie->SetText(texto(escolha));
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit()
{
    // A code without a row gives a null QVariant and so an empty label; there is no refusal at
    // this point.
    lbEspecie->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                     QString(), edEspecie->Text().trimmed())
                              .toString());
}

QString TF_Instrucao_Titulo::Predicado(const QString &operador, const QString &valor) { return PredicadoPesquisa(operador, valor).Texto; }

// The base text of a search: by period, of closed folders, or the design text.
QString TF_Instrucao_Titulo::textoBase()
{
    // The conditions can be appended with AND because the design text ends inside its WHERE clause
    // and has no ordering. TRUNC removes the time of day, so titles dated on the last day of the
    // period are included. The closed-folders text replaces the design text and does not extend
    // it.
    if (CheckBox1->Checked())
        return sql_anterior_titulo + (RadioButton1->Checked() ? QStringLiteral("\n   AND TRUNC(T.DATA_VENCIMENTO) BETWEEN :data_inicial AND :data_final")
                                                              : QStringLiteral("\n   AND TRUNC(T.DATA_EMISSAO) BETWEEN :data_inicial AND :data_final"));
    if (CheckBox2->Checked())
        return kSqlPastasFechadas + (cbEspecie->Checked() ? QStringLiteral("\n   AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE") : QString());
    return sql_anterior_titulo;
}

// The filter line of the free search; the value to bind comes back in valorLigado.
QString TF_Instrucao_Titulo::linhaFiltro(QString &valorLigado)
{
    // The field is one of the list's own columns; anything else never reaches SQL.
    const QString campo = ComboBox1->Text();
    // The columns are read from the list itself, so it has to be open when the filter line is
    // built.
    QStringList campos;
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i)
        campos << Q_Titulo->Fields(i)->FieldName();
    if (!campos.contains(campo))
        throw Exception(QStringLiteral("Campo de pesquisa inválido: ") + campo);
    QString valor = Word_Search->Text().trimmed();
    // The choice changes only the typed value: with capitals chosen, "silva" is searched as
    // "SILVA". The third option searches the text as typed, apart from the trimmed spaces.
    if (RadioMaiuscula->Checked())
        valor = valor.toUpper();
    else if (RadioMinuscula->Checked())
        valor = valor.toLower();
    const TPredicado p = PredicadoPesquisa(ComboBox2->Text(), valor);
    valorLigado = p.Valor;
    // Field and operator become part of the text, while the value travels separately and is bound
    // to kParamPesquisa by the caller. The name is quoted because the columns have mixed case and
    // spaces, such as "Data Emissão".
    return QStringLiteral("WHERE ") + db::quotedName(campo) + QLatin1Char(' ') + p.Texto;
}

// Reads the rows by index, so the current pending row does not move. Null keys are skipped and an
// empty result means that nothing is pending. With keys 10 and 12 the text is "10,12"; numeroSql
// writes large keys in full digits without an exponent.
QString TF_Instrucao_Titulo::chavesPendentes() const
{
    QStringList chaves;
    const int i = Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Index();
    for (int r = 0; r < Q_Instrucao->rowCount(); ++r)
        if (!Q_Instrucao->rowValue(r, i).isNull())
            chaves << numeroSql(Q_Instrucao->rowValue(r, i).toDouble());
    return chaves.join(QLatin1Char(','));
}

// Binds what a search text asks for: the company, the period, the title species, the local
// company, and the typed value of the free filter.
void TF_Instrucao_Titulo::ligaParametros(TQuery *q)
{
    // The texts differ in the parameters they have, so each is looked for and passed over when
    // missing. A company box without a key reads as 0, which means all companies.
    if (TParam *p = q->Params.FindParam(QStringLiteral("empresa")))
        p->SetAsFloat(DBLookupComboBox1->KeyValue().toDouble());
    if (CheckBox1->Checked()) {
        if (TParam *p = q->Params.FindParam(QStringLiteral("data_inicial")))
            p->SetAsDate(DateInicial->Date());
        if (TParam *p = q->Params.FindParam(QStringLiteral("data_final")))
            p->SetAsDate(DateFinal->Date());
    }
    if (TParam *p = q->Params.FindParam(QStringLiteral("CODIGO_ESPECIE")))
        p->SetAsString(edEspecie->Text().trimmed());
    if (TParam *p = q->Params.FindParam(QStringLiteral("codigo_empresa_local"))) {
        const QString local = EdtEmpresaLocal->Text().trimmed();
        // isVisibleTo asks whether the panel would show inside this form, which also works before
        // the form itself is on the screen. While the panel is hidden or the code is empty, 0 is
        // bound and the local company filter drops out. A code that is not a number throws here
        // and stops the opening.
        if (pnlContaCorrente->isVisibleTo(this) && !local.isEmpty()) {
            bool ok = false;
            const double v = local.toDouble(&ok);
            if (!ok)
                throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(local));
            p->SetAsFloat(v);
        } else {
            p->SetAsFloat(0);
        }
    }
}

// Runs a search text with the pending titles left out.
void TF_Instrucao_Titulo::abreTitulos(TQuery *q, const QString &sql)
{
    TWaitCursor espera;
    QVariant valor;
    // The typed value is held while the SQL text is exchanged and put back on the new statement.
    // The other parameters need no such care, because ligaParametros binds them again when the
    // query opens.
    if (TParam *p = q->Params.FindParam(kParamPesquisa))
        valor = p->Value();
    q->Close();
    // The search text is wrapped so that the condition can name the column alias "Chave", which
    // the WHERE clause of the inner SELECT does not know. With 10 and 12 pending the list ends in
    // NOT IN (10,12), so a title already queued cannot be added twice.
    QString texto = QStringLiteral("SELECT * FROM ( ") + sql + QStringLiteral(" ) ");
    const QString pendentes = chavesPendentes();
    if (!pendentes.isEmpty())
        texto += QStringLiteral("\nWHERE \"Chave\" NOT IN (") + pendentes + QLatin1Char(')');
    q->SQL.SetText(texto);
    if (TParam *p = q->Params.FindParam(kParamPesquisa))
        p->SetValue(valor);
    q->Open();
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo()
{
    // Starts from sql_apos_pesquisa, which holds no condition on pending titles. Repeated calls
    // after adding or removing therefore do not nest one exclusion inside another.
    abreTitulos(Q_Titulo, sql_apos_pesquisa);
    // Remembers the text just opened as the starting point for sorting. The chosen order is
    // forgotten at the same time, because the list is now unsorted.
    m_sqlSemOrdem = Q_Titulo->SQL.Text();
    m_ordem.clear();
    b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
}

void TF_Instrucao_Titulo::B_PesquisaClick()
{
    // In return mode the list is not the user's to search, so the click is ignored.
    if (devolucao)
        return;
    QString valor;
    // Built before the query is closed, since linhaFiltro checks the chosen field against the open
    // list's columns.
    const QString filtro = linhaFiltro(valor);
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (") + textoBase() + QStringLiteral(")\n") + kClausulaWhere + QLatin1Char('\n') + filtro +
                        QLatin1Char('\n') + kClausulaOrderBy;
    Q_Titulo->Close();
    // Text and value are put on the query first even though the text is exchanged again at once:
    // abreTitulos takes the typed value from the query's own parameter and carries it over to the
    // final text.
    Q_Titulo->SQL.SetText(sql_apos_pesquisa);
    Q_Titulo->ParamByName(kParamPesquisa)->SetAsString(valor);
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click()
{
    if (devolucao)
        return;
    TWaitCursor espera;
    const QString base = QStringLiteral("SELECT * FROM (") + textoBase() + QStringLiteral(")");
    QString valor;
    const QString filtro = linhaFiltro(valor);
    sql_apos_pesquisa2 = base + QLatin1Char('\n') + kClausulaWhere + QLatin1Char('\n') + filtro + QLatin1Char('\n') + kClausulaOrderBy;
    Q_Auxiliar->Close();
    Q_Auxiliar->SQL.SetText(sql_apos_pesquisa2);
    Q_Auxiliar->ParamByName(kParamPesquisa)->SetAsString(valor);
    // The search runs on the auxiliary query first. The keys it finds go into set 0 of
    // CLAUSULA_IN, and the visible list is then built from the base text and that set, so it no
    // longer needs the typed value.
    abreTitulos(Q_Auxiliar, sql_apos_pesquisa2);
    // The set is emptied before it is filled, otherwise keys of an earlier search would remain in
    // the list.
    LimpaClausulaIn(0);
    QVariantList chaves;
    for (Q_Auxiliar->First(); !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
        chaves << Q_Auxiliar->FieldByName(QStringLiteral("Chave"))->Value();
    if (!chaves.isEmpty())
        InsereClausulaIn(0, chaves);
    // The base text stays in, with its period or species conditions and their parameters, which
    // ligaParametros binds again on opening.
    sql_apos_pesquisa = base + QStringLiteral("\nWHERE \"Chave\" IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)");
    Q_Titulo->Close();
    Q_Titulo->SQL.SetText(sql_apos_pesquisa);
    Montar_SQL_Titulo();
    // An empty search leaves an empty list, and then there is nothing to add.
    if (!chaves.isEmpty())
        b_adicionaClick();
}

void TF_Instrucao_Titulo::b_selecionaClick()
{
    if (Q_Titulo->IsEmpty())
        return;
    DBGrid1->selectAll();
    Q_Titulo->First();
}

void TF_Instrucao_Titulo::DBGrid1TitleClick(int column)
{
    TField *f = DBGrid1->ColumnField(column);
    if (!f)
        return;
    m_ordem = f->FieldName();
    aplicaOrdem();
}

// The titles sorted by the chosen column: the text before the sort marker, else the text
// wrapped, then the marker and the ordering.
void TF_Instrucao_Titulo::aplicaOrdem()
{
    TWaitCursor espera;
    QVariant valor;
    // The typed value is carried over the change of text, as in abreTitulos; without it a sorted
    // search would run with an unset filter.
    if (TParam *p = Q_Titulo->Params.FindParam(kParamPesquisa))
        valor = p->Value();
    Q_Titulo->Close();
    QString sql = m_sqlSemOrdem;
    if (!m_ordem.isEmpty()) {
        // Sorting by "Valor" gives the wrapped text, the marker and ORDER BY "Valor". The next
        // click starts again from m_sqlSemOrdem, so orderings do not pile up. A text that already
        // has the marker is cut there and not wrapped. With no column chosen the text is reopened
        // as it is, which the confirmation uses to refresh the list.
        const int marca = sql.indexOf(kOrdemTitulo);
        if (marca >= 0)
            sql = sql.left(marca);
        else
            sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
        sql += QLatin1Char('\n') + kOrdemTitulo + QStringLiteral("\nORDER BY ") + db::quotedName(m_ordem);
    }
    Q_Titulo->SQL.SetText(sql);
    if (TParam *p = Q_Titulo->Params.FindParam(kParamPesquisa))
        p->SetValue(valor);
    Q_Titulo->Open();
}

// ---------------------------------------------------------------------------------------------
// Pending rows.

QVariant TF_Instrucao_Titulo::valorDevolucao(const QString &campo) const
{
    // The return's totals are the sums of its returned items.
    TDataSet *itens = F_DevolucaoMercadoria->Q_WorkItemPedido;
    const TField *f = itens->FieldByName(campo);
    double soma = 0;
    // The items are read by row index, so the current item on the return screen does not move. A
    // null value counts as 0. The return screen must be open, which FormShow demands and
    // verificaFechamento tests.
    for (int r = 0; r < itens->rowCount(); ++r)
        soma += itens->rowValue(r, f->Index()).toDouble();
    return soma;
}

// The complement proposed from the return for the current title.
QString TF_Instrucao_Titulo::complementoDevolucao()
{
    TF_DevolucaoMercadoria *d = F_DevolucaoMercadoria;
    // In return mode the list's text can lack a column; a missing one reads as 0 instead of
    // failing.
    auto campoTitulo = [this](const char *nome) {
        const TField *f = Q_Titulo->FindField(QString::fromLatin1(nome));
        return f ? f->AsFloat() : 0.0;
    };
    QString composicao;
    if (d->Q_Representante->Active() && !d->Q_Representante->IsEmpty())
        composicao = d->Q_Representante->FieldByName(QStringLiteral("COMPOSICAO"))->AsString().trimmed();
    // Amounts are written without thousands separators, so the close check's TO_NUMBER reads them.
    if (composicao == QLatin1String("O"))
        return sys::floatToStr(Truncar(valorDevolucao(QStringLiteral("DESCONTO_SOBREPRECO")).toDouble()));
    const int tipo = d->AdrockRadioGroup1->ItemIndex();
    const bool integral = d->AdrockRadioGroup2->ItemIndex() == 1;
    if (d->pedido_agrupado != 1) {
        // A whole return, and kinds 3 and 6, propose discount plus ICMS ST, limited to what is
        // still open on the title: a sum of 120 against 100 open proposes 100, and a sum of 80
        // proposes 80. The other returns propose the general total without this limit.
        if (integral || tipo == 3 || tipo == 6) {
            const double x = valorDevolucao(QStringLiteral("TOTAL_DESCONTO_2")).toDouble() + valorDevolucao(QStringLiteral("TOTAL_VALOR_ICMS_ST")).toDouble();
            const double aberto = campoTitulo("VALOR_ABERTO");
            return aberto >= x ? FormatFloat(QStringLiteral("0.00"), x) : sys::floatToStr(aberto);
        }
        return sys::floatToStr(valorDevolucao(QStringLiteral("TOTAL_GERAL")).toDouble());
    }
    const double desconto = valorDevolucao(QStringLiteral("TOTAL_DESCONTO")).toDouble();
    const double abatimento = campoTitulo("ABATIMENTO");
    const double valor = campoTitulo("Valor");
    // For a grouped order the proposal is limited to the title's value less its abatement. With
    // value 100 and abatement 10, a discount of 95 exceeds the limit, since 100 < 105, and 90 is
    // proposed; a discount of 80 is proposed as it is.
    return valor < desconto + abatimento ? sys::floatToStr(valor - abatimento) : sys::floatToStr(desconto);
}

// A new pending row with the complement rules of the instruction.
void TF_Instrucao_Titulo::novaLinha()
{
    const DadosInstrucao d = leInstrucao(Edit_Instrucao->Text());
    TField *complemento = Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"));
    // Mask and read-only belong to the field and not to one row, so what the previous instruction
    // left behind has to be removed before the new row is written.
    complemento->EditMask.clear();
    complemento->ReadOnly = false;
    Q_Instrucao->Append();
    TDBEdit *edit = F_Instrucao_Titulo_Detalhe->DBEdit1;
    edit->SetReadOnly(false);
    if (d.complemento == 1) {
        edit->setEnabled(true);
        SetColor(edit, clr::clWindow);
        // A date gets an input mask. Type "V" is fixed to "." and then locked; the value is set
        // before ReadOnly, since a locked field takes no more input. Other types stay free and are
        // checked by the dialog.
        if (d.tipoComplemento == QLatin1String("D")) {
            complemento->EditMask = QStringLiteral("99/99/0000");
        } else if (d.tipoComplemento == QLatin1String("V")) {
            complemento->SetAsString(QStringLiteral("."));
            complemento->ReadOnly = true;
            edit->SetReadOnly(true);
        }
    } else {
        // A dot marks "no complement". The sum in verificaFechamento treats it as null, so it adds
        // nothing there.
        complemento->SetAsString(QStringLiteral("."));
        edit->setEnabled(false);
        SetColor(edit, clr::clMenu);
    }
    // The return's proposal comes last and only where the user could type a complement as well, so
    // the fixed dots are not overwritten.
    if (devolucao && !complemento->ReadOnly && d.complemento == 1)
        complemento->SetAsString(complementoDevolucao());
}

// Fills the pending row being appended from the current title.
void TF_Instrucao_Titulo::preencheLinha(const QVariant &data, const QVariant &complemento, const QVariant &observacao, bool comValores)
{
    auto deTitulo = [this](const char *nome) {
        const TField *f = Q_Titulo->FindField(QString::fromLatin1(nome));
        return f ? f->Value() : QVariant();
    };
    auto campo = [this](const char *nome) { return Q_Instrucao->FieldByName(QString::fromLatin1(nome)); };
    campo("SEQUENCIAL_TITULO_RECEBER")->SetValue(deTitulo("Chave"));
    campo("CODIGO_INSTRUCAO_COBRANCA")->SetAsFloat(Edit_Instrucao->Text().trimmed().toDouble());
    // The caption is cut to the 40 characters of its field, as is FAVORECIDO below.
    campo("DESCRICAO_INSTRUCAO")->SetAsString(Lb_Instrucao->Caption().left(40));
    // A null species tells gravaLinha that no late charges have to be worked out.
    campo("ID_ESPECIE_COBRANCA")->SetValue(Edit_Especie->isEnabled() ? QVariant(Edit_Especie->Text().trimmed().toDouble()) : QVariant());
    campo("NUMERO_TITULO")->SetValue(deTitulo("Numero"));
    campo("NUMERO_TITULO_BANCO")->SetValue(deTitulo("NUMERO_TITULO_BANCO"));
    campo("DATA_VENCIMENTO")->SetValue(deTitulo("Vencimento"));
    campo("VALOR")->SetValue(deTitulo("Valor"));
    campo("FAVORECIDO")->SetAsString(deTitulo("Favorecido").toString().left(40));
    // The account goes in only while its panel is shown; otherwise the row stores null, even if an
    // account is still loaded.
    campo("SEQUENCIAL_CONTA_CORRENTE")
        ->SetValue(pnlContaCorrente->isVisibleTo(this) ? QVariant(contaCorrenteSelecionada->getSequencialContaCorrente()) : QVariant());
    campo("USUARIO")->SetAsFloat(CodigoUsuarioBanco());
    // Without values the date, complement and observation are left for the dialog to fill. With
    // them the lock of the complement is lifted for the write and then put back, so the row can
    // take its "." while the editor keeps the state novaLinha gave it.
    if (comValores) {
        campo("DATA")->SetValue(data);
        TField *c = campo("COMPLEMENTO");
        const bool somenteLeitura = c->ReadOnly;
        c->ReadOnly = false;
        c->SetValue(complemento);
        c->ReadOnly = somenteLeitura;
        campo("OBSERVACAO")->SetValue(observacao);
    }
}

void TF_Instrucao_Titulo::habilitaPendentes()
{
    Label6->SetCaption(FormatFloat(QStringLiteral("0.00"), valor_total));
    // Removing and confirming are possible only while something is pending, so the buttons are
    // derived from the rows after every change and not switched by hand.
    const bool ha = !Q_Instrucao->IsEmpty();
    b_remove->setEnabled(ha);
    b_confirmar->setEnabled(ha);
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    // The typed account is looked up again before anything is appended, so a number changed since
    // the last lookup cannot go in with the data of the old account.
    if (pnlContaCorrente->isVisibleTo(this) && !SelecionaContaCorrente(false))
        return;
    instrucaoPermitida(Edit_Instrucao);
    if (Q_Titulo->IsEmpty())
        return;
    const bool especie = Edit_Especie->isEnabled();
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    // The bookmarks are copied out first, because the loop below moves the list while it works
    // through them.
    const std::vector<TBookmark> marcados = DBGrid1->SelectedRows();
    novaLinha();
    try {
        // With one mark or none the current title is used. It is filled in before the dialog
        // opens, so the row already carries its title while the user types.
        if (marcados.size() < 2) {
            preencheLinha(QVariant(), QVariant(), QVariant(), false);
            Q_Instrucao->FieldByName(QStringLiteral("DATA"))->SetValue(hoje);
            if (especie) {
                // An instruction with a species opens no dialog: the complement is the species
                // code and the observation is a dot.
                preencheLinha(hoje, Edit_Especie->Text().trimmed(), QStringLiteral("."), true);
            } else if (F_Instrucao_Titulo_Detalhe->ShowModal() != mrOk) {
                Q_Instrucao->Cancel();
                habilitaPendentes();
                return;
            }
            Q_Instrucao->Post();
            valor_total += Q_Instrucao->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        } else {
            Q_Instrucao->FieldByName(QStringLiteral("DATA"))->SetValue(hoje);
            QVariant data = hoje, complemento = Edit_Especie->Text().trimmed(), observacao = QStringLiteral(".");
            if (!especie) {
                // The dialog opens once for the whole batch, over the row that was appended but
                // not yet filled. Its date, complement and observation are then read out, because
                // they are repeated on the row of every marked title. Cancelling drops that row,
                // and no title is added.
                if (F_Instrucao_Titulo_Detalhe->ShowModal() != mrOk) {
                    Q_Instrucao->Cancel();
                    habilitaPendentes();
                    return;
                }
                data = Q_Instrucao->FieldByName(QStringLiteral("DATA"))->Value();
                complemento = Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->Value();
                observacao = F_Instrucao_Titulo_Detalhe->DBMemo1->Text();
            }
            // Keeps the grid from following every move to a bookmark; controls are enabled again
            // on failure too, otherwise the list would stay frozen.
            Q_Titulo->DisableControls();
            try {
                for (size_t i = 0; i < marcados.size(); ++i) {
                    Q_Titulo->GotoBookmark(marcados[i]);
                    preencheLinha(data, complemento, observacao, true);
                    Q_Instrucao->Post();
                    // The total grows right after each post, so it matches the posted rows even if
                    // a later title fails.
                    valor_total += Q_Instrucao->FieldByName(QStringLiteral("VALOR"))->AsFloat();
                    // novaLinha runs only between two titles. After the last one it would leave an
                    // empty row in insert state.
                    if (i + 1 < marcados.size())
                        novaLinha();
                }
            } catch (...) {
                Q_Titulo->EnableControls();
                throw;
            }
            Q_Titulo->EnableControls();
        }
    } catch (...) {
        // A failure drops only the row still being inserted. Rows posted before it stay pending,
        // and the buttons are refreshed before the error goes on.
        if (Q_Instrucao->State() == TDataSetState::dsInsert)
            Q_Instrucao->Cancel();
        habilitaPendentes();
        throw;
    }
    // The list is opened again so that the titles just queued disappear from it. In return mode
    // its text is not rebuilt here; titles leave it after the confirmation.
    if (!devolucao)
        Montar_SQL_Titulo();
    habilitaPendentes();
}

void TF_Instrucao_Titulo::b_removeClick()
{
    if (Q_Instrucao->IsEmpty())
        return;
    // One row goes and its value leaves the total.
    valor_total -= Q_Instrucao->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    Q_Instrucao->Delete();
    // Once the row is gone its key is no longer excluded, and the title shows up in the list again
    // if it meets the last search.
    if (!devolucao)
        Montar_SQL_Titulo();
    habilitaPendentes();
}

// ---------------------------------------------------------------------------------------------
// Confirmation.

// Writes the current pending row, with what goes with it by mode.
void TF_Instrucao_Titulo::gravaLinha()
{
    auto valor = [this](const char *nome) { return Q_Instrucao->FieldByName(QString::fromLatin1(nome))->Value(); };
    const QVariant titulo = valor("SEQUENCIAL_TITULO_RECEBER");
    const QVariant especie = valor("ID_ESPECIE_COBRANCA");

    // The late charges of a new species are read from the title as it stands before the
    // instruction changes it.
    struct Encargos {
        bool calcula = false;
        double mora = 0, multa = 0;
    } encargos;
    if (!devolucao && !especie.isNull()) {
        auto e = NovaConsulta(QStringLiteral("SELECT /*PRG #4058*/ TIPO, CODIGO_BANCO, NVL(PERCENTUAL_MORA_DIARIA, 0) PERCENTUAL_MORA_DIARIA, NVL(MULTA, 0) MULTA\n"
                                             "  FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
        e->ParamByName(QStringLiteral("ESPECIE"))->SetValue(especie);
        e->Open();
        auto t = NovaConsulta(QStringLiteral("SELECT /*PRG #4058*/ * FROM NOVRA_FIN.V_TITULO_RECEBER\n"
                                             " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND DATA_BAIXA IS NULL"));
        t->setObjectName(QStringLiteral("Q_Titulo_Altera"));
        t->ParamByName(QStringLiteral("CHAVE"))->SetValue(titulo);
        t->Open();
        // The charges are worked out only for a title of origin "D" that goes to a "CO" species
        // with a different bank. If the bank stays the same, or the title has been settled
        // meanwhile, calcula stays false and its fine and mora are not updated here.
        if (!e->IsEmpty() && !t->IsEmpty() && t->FieldByName(QStringLiteral("ORIGEM"))->AsString().trimmed() == QLatin1String("D") &&
            e->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("CO") &&
            t->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() != e->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()) {
            // Stored in the sense the title editor stores them and the settlement reads them.
            const EncargosAtraso calculados = encargosAtraso(t->FieldByName(QStringLiteral("VALOR"))->AsFloat(),
                                                             e->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"))->AsFloat(),
                                                             e->FieldByName(QStringLiteral("MULTA"))->AsFloat());
            encargos.calcula = true;
            encargos.mora = calculados.moraDiaria;
            encargos.multa = calculados.multa;
        }
    }

    // The key is drawn before the insert because it is needed again afterwards: for the link to
    // the return and for the list of what this showing wrote.
    const double chave = ProximoSequencial(QStringLiteral("novra_fin.sq_instrucao_titulo"));
    auto ins = NovaConsulta(QStringLiteral(
        "INSERT /*PRG #4058*/ INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER,\n"
        "  DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE, DATA_CRIACAO, USUARIO_CRIACAO)\n"
        "VALUES (:SEQUENCIAL, :INSTRUCAO, :TITULO, TRUNC(:DATA), :USUARIO, :COMPLEMENTO, :OBSERVACAO, :CONTA, SYSDATE, USER)"));
    ins->ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(chave);
    ins->ParamByName(QStringLiteral("INSTRUCAO"))->SetValue(valor("CODIGO_INSTRUCAO_COBRANCA"));
    ins->ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
    ins->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(valor("DATA").toDateTime());
    ins->ParamByName(QStringLiteral("USUARIO"))->SetAsFloat(CodigoUsuarioBanco());
    ins->ParamByName(QStringLiteral("COMPLEMENTO"))->SetValue(valor("COMPLEMENTO"));
    ins->ParamByName(QStringLiteral("OBSERVACAO"))->SetValue(valor("OBSERVACAO"));
    const QVariant conta = valor("SEQUENCIAL_CONTA_CORRENTE");
    // An account key of 0 means that none is loaded, so it is stored as null.
    ins->ParamByName(QStringLiteral("CONTA"))->SetValue(conta.isNull() || conta.toDouble() == 0 ? QVariant() : conta);
    ins->ExecSQL();
    // The database changes the title of an instruction that updates it (its insert trigger).
    m_gravadas.push_back(chave);

    // The new instruction is linked to the return, and its title enters set 5, which the list
    // excludes after the confirmation.
    if (devolucao) {
        auto rel = NovaConsulta(QStringLiteral("BEGIN novra_ven.pkg_devolucao_pedido.relaciona_instrucao(:ID_DEVOLUCAO, :INSTRUCAO); END;"));
        rel->ParamByName(QStringLiteral("ID_DEVOLUCAO"))->SetAsFloat(F_DevolucaoMercadoria->id_devolucao_pedido);
        rel->ParamByName(QStringLiteral("INSTRUCAO"))->SetAsFloat(chave);
        rel->ExecSQL();
        InsereClausulaIn(5, titulo);
    } else if (encargos.calcula) {
        // Runs after the insert and its trigger, so the charges worked out beforehand are written
        // last.
        auto upd = NovaConsulta(QStringLiteral("UPDATE /*PRG #4058*/ NOVRA_FIN.TITULO_RECEBER SET MULTA = :MULTA, MORA_DIARIA = :MORA\n"
                                               " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        upd->setObjectName(QStringLiteral("Q_Atualiza_Titulo"));
        upd->ParamByName(QStringLiteral("MULTA"))->SetAsFloat(encargos.multa);
        upd->ParamByName(QStringLiteral("MORA"))->SetAsFloat(encargos.mora);
        upd->ParamByName(QStringLiteral("CHAVE"))->SetValue(titulo);
        upd->ExecSQL();
    }
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    if (Q_Instrucao->IsEmpty())
        return;
    TDatabase *db = Q_Titulo->database();
    // Remembers how many keys earlier confirmations of this showing left in the list.
    const size_t gravadasAntes = m_gravadas.size();
    {
        TWaitCursor espera;
        // Standalone: one transaction of its own. Return mode: a savepoint inside the wizard's
        // transaction, which stays the wizard's to commit.
        std::unique_ptr<UnidadeTrabalho> unidade;
        if (!devolucao || db->InTransaction())
            unidade = std::make_unique<UnidadeTrabalho>(db, QStringLiteral("INSTRUCAO_TITULO"));
        try {
            // The loop walks the pending rows with the grid detached; both the normal path and the
            // failure path attach it again.
            Q_Instrucao->DisableControls();
            for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next())
                gravaLinha();
            Q_Instrucao->EnableControls();
            if (unidade)
                unidade->confirma();
        } catch (...) {
            Q_Instrucao->EnableControls();
            // The keys of the failed run are removed, so that verificaFechamento does not later
            // try to take back rows that were rolled back.
            m_gravadas.resize(gravadasAntes);
            if (unidade)
                unidade->desfaz();
            throw;
        }
    }
    // Reached only when every row was written. After a failure the exception skips it, and the
    // pending rows stay on the screen for another try.
    Atualiza_Dados();
    if (devolucao) {
        // Set 5 holds the titles that now have an instruction. The condition is appended once,
        // which the contains test ensures over several confirmations, and it relies on a list text
        // that uses the alias T and ends inside its WHERE clause.
        const QString instruidos = QStringLiteral("AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5)");
        if (!m_sqlSemOrdem.contains(instruidos))
            m_sqlSemOrdem += QLatin1Char('\n') + instruidos;
        aplicaOrdem();
        b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
    } else {
        Edit_Instrucao->setFocus();
    }
    MessageBox(QStringLiteral("Operação confirmada !"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

void TF_Instrucao_Titulo::Atualiza_Dados()
{
    // Closing and opening the in-memory table discards the pending rows, which are stored by now.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    valor_total = 0;
    Label6->SetCaption(FormatFloat(QStringLiteral("0.00"), valor_total));
    // In return mode the instruction stays in place for the next titles; species, company and
    // account are cleared in both modes.
    if (!devolucao) {
        Edit_Instrucao->SetText(QString());
        Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    }
    for (TEdit *e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente})
        e->SetText(QString());
    for (TLabel *l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->SetCaption(QString());
    Lb_Especie->SetCaption(QStringLiteral("< Nenhum >"));
    contaCorrenteSelecionada->limpaDados();
    pnlContaCorrente->setVisible(false);
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
}

// Rounds a positive amount to cents by its third decimal, despite the name. For 12.345 the
// fraction gives 34.5001, so 34 cents and a next digit of 5, and the result is 12.35; 12.344 gives
// 12.34. The added 0.0001 makes up for binary fractions: 1.005 is stored slightly below its value,
// and without the addition its digit would read 4 and not 5.
double TF_Instrucao_Titulo::Truncar(double Valor)
{
    double w = 0;
    const double f = std::modf(Valor, &w);
    const double a = f * 100.0 + 0.0001;
    double centavos = 0;
    const double resto = std::modf(a, &centavos);
    double d = 0;
    std::modf(resto * 10.0, &d);
    double r = centavos / 100.0 + w;
    if (d >= 5)
        r += 0.01;
    // The sum is meant in cents; the binary remainder of the additions goes.
    return std::round(r * 100.0) / 100.0;
}

// ---------------------------------------------------------------------------------------------
// Close check of return mode.

// True when the screen may close. An integral return whose stored integral instructions do not
// add up to the return's discount asks; "No" takes back what this showing wrote and stays.
bool TF_Instrucao_Titulo::verificaFechamento()
{
    // The comparison is made only for an ungrouped, integral return of kind 0 or 1 whose
    // composition is not "O". In any other case the screen closes without a question.
    TF_DevolucaoMercadoria *d = F_DevolucaoMercadoria;
    if (!devolucao || !d || d->pedido_agrupado != 0)
        return true;
    const int tipo = d->AdrockRadioGroup1->ItemIndex();
    if ((tipo != 0 && tipo != 1) || d->AdrockRadioGroup2->ItemIndex() != 1)
        return true;
    if (d->Q_Representante->Active() && !d->Q_Representante->IsEmpty() &&
        d->Q_Representante->FieldByName(QStringLiteral("COMPOSICAO"))->AsString().trimmed() == QLatin1String("O"))
        return true;
    // Without a configured integral instruction this stays null. In SQL nothing equals null, so
    // the sum is 0, and the question comes up unless the return's discount is 0 too.
    QVariant integral;
    if (d->Q_Parametros->Active() && !d->Q_Parametros->IsEmpty())
        integral = d->Q_Parametros->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL"))->Value();
    // An instruction without a complement stores "." there: it adds nothing.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #4058*/ NVL(SUM(TO_NUMBER(CASE WHEN TRIM(IT.COMPLEMENTO) = '.' THEN NULL ELSE IT.COMPLEMENTO END)), 0) TOTAL\n"
        "  FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
        " WHERE IT.CODIGO_INSTRUCAO_COBRANCA = :INSTRUCAO\n"
        "   AND IT.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                          WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO)"));
    q->setObjectName(QStringLiteral("Q_VerificaInstrucao"));
    q->ParamByName(QStringLiteral("INSTRUCAO"))->SetValue(integral);
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(d->pedido_devolvido);
    q->Open();
    const double soma = q->FieldByName(QStringLiteral("TOTAL"))->AsFloat();
    const double desconto = valorDevolucao(QStringLiteral("TOTAL_DESCONTO")).toDouble();
    // Compared in whole cents, because sums of binary fractions rarely match exactly: 100.1 and
    // 100.0999999 both become 10010.
    if (std::round(soma * 100.0) == std::round(desconto * 100.0))
        return true;
    const QString pergunta = QStringLiteral("Valor da Instrução (R$ %1) não confere com o Valor Total da Devolução (R$ %2). Deseja Continuar!")
                                 .arg(FormatFloat(QStringLiteral("###,###,##0.00"), soma), FormatFloat(QStringLiteral("###,###,##0.00"), desconto));
    if (MessageBox(pergunta, QStringLiteral("Informação"), MB_YESNO | MB_ICONINFORMATION) == IDYES)
        return true;
    // Only what this showing wrote goes, newest first, inside the wizard's transaction.
    TDatabase *db = Q_Titulo->database();
    std::unique_ptr<UnidadeTrabalho> unidade;
    // A savepoint needs a transaction around it, so the unit is created only when one is open.
    if (db->InTransaction())
        unidade = std::make_unique<UnidadeTrabalho>(db, QStringLiteral("INSTRUCAO_DESFAZ"));
    std::vector<double> restantes;
    for (auto it = m_gravadas.rbegin(); it != m_gravadas.rend(); ++it) {
        auto remessa = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_REMESSA FROM NOVRA_FIN.INSTRUCAO_TITULO\n"
                                                   " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I"));
        remessa->ParamByName(QStringLiteral("I"))->SetAsFloat(*it);
        remessa->Open();
        // A row that no longer exists has nothing to undo and also leaves the list of written
        // keys.
        if (remessa->IsEmpty())
            continue;
        // An instruction that already belongs to a remittance is kept. The walk goes from newest
        // to oldest, so inserting at the front restores the original order: of keys 1, 2 and 3
        // with 1 and 3 kept, 3 goes in first and 1 before it.
        if (!remessa->FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"))->IsNull()) {
            restantes.insert(restantes.begin(), *it);
            continue;
        }
        // Its delete trigger gives the title back what the instruction changed.
        const QVariant titulo = remessa->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        // The link to the return is deleted before the instruction it refers to.
        for (const char *sql : {"DELETE FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I",
                                "DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I"}) {
            auto del = NovaConsulta(QString::fromLatin1(sql));
            del->ParamByName(QStringLiteral("I"))->SetAsFloat(*it);
            del->ExecSQL();
        }
        // Takes the title out of set 5, so the list opened below offers it again for another
        // instruction.
        auto chave5 = NovaConsulta(QStringLiteral("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = :T"));
        chave5->ParamByName(QStringLiteral("T"))->SetValue(titulo);
        chave5->ExecSQL();
    }
    if (unidade)
        unidade->confirma();
    // Only the remitted instructions stay on record, so a later "No" starts from what is still
    // stored.
    m_gravadas = restantes;
    aplicaOrdem();
    b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
    // The screen stays open so that the user can enter the instructions again.
    return false;
}

void TF_Instrucao_Titulo::FormCloseQuery(bool &canClose)
{
    // The base form decides first. If it refuses to close, the question is not asked and nothing
    // is taken back.
    TF_Single_Form::FormCloseQuery(canClose);
    if (canClose)
        canClose = verificaFechamento();
}
