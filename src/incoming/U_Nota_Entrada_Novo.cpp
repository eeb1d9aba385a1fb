/*
 * Runs the incoming-note workspace: it builds the search line and its tabs, opens the lists from
 * designed SQL texts with the criterion put in, and checks a note before it is written. A search
 * fills the parameters and opens the query, whose handlers then switch filter blocks, apply
 * formats, set the defaults of a new note and run the numbered rules on each post. A rule refuses
 * by throwing, after a box for a person or with the message itself during an unattended import.
 * Q_Nota_Entrada and the detail form are the state these steps share; FormCreate makes the detail
 * and FormDestroy frees it.
 */
#include "incoming/U_Nota_Entrada_Novo.h"
#include "db/Field.h"
#include "incoming/CamposNota.h"

#include "edoc/U_eDoc.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Pesquisa.h"
#include "incoming/U_Nota_Entrada_SQL.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTextCursor>
#include <QPalette>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

// While true, regrasOrigemEChave does not ask for the issuer to be filled in. B_AlteraClick puts
// it back to false before a note is edited by hand.
bool NotaImportadaXML = false;
// While true, nobody is there to answer: recusa and pergunta throw their text as an exception, and
// regrasChaveEletronica stores a key divergence instead of showing it. Left on by mistake, it
// would silence the boxes of the interactive screen as well.
bool ImportacaoMultiCTeEmAndamento = false;
TF_Nota_Entrada_Novo *F_Nota_Entrada_Novo = nullptr;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

using nota_entrada::campo;
QVariant valor(TDataSet *ds, const char *nome) { return campo(ds, nome)->Value(); }
double numero(TDataSet *ds, const char *nome) { return campo(ds, nome)->AsFloat(); }
QString texto(TDataSet *ds, const char *nome) { return campo(ds, nome)->AsString(); }
// A text made of blanks counts as empty, so a field holding two spaces is treated like a null one.
bool vazio(TDataSet *ds, const char *nome) { return campo(ds, nome)->IsNull() || texto(ds, nome).trimmed().isEmpty(); }
bool inserindo(TDataSet *ds) { return ds->State() == TDataSetState::dsInsert; }

void foca(QWidget *w)
{
    // Accepts null, so a rule without a field to point at can pass none, and skips a widget that
    // could not take the focus. A rule that wants its field focused must first show the tab the
    // field is on.
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// A rule's refusal: its box, then the silent abort; with nobody there to close a box, the
// message itself is the error.
[[noreturn]] void recusa(const QString &mensagem, QWidget *foco = nullptr, int icone = MB_ICONERROR, const QString &titulo = QStringLiteral("Erro"))
{
    // Neither path returns, and callers rely on that: regrasModeloECategoria reads the supplier's
    // row right after refusing an empty result, without an else.
    if (ImportacaoMultiCTeEmAndamento)
        throw Exception(mensagem);
    MessageBox(mensagem, titulo, MB_OK | icone);
    foca(foco);
    Abort();
}
[[noreturn]] void advertencia(const QString &mensagem, QWidget *foco = nullptr)
{
    recusa(mensagem, foco, MB_ICONWARNING, QStringLiteral("Aviso"));
}
// A question: Yes goes on; No abandons the save. Unattended, the question is the error.
void pergunta(const QString &mensagem)
{
    // Comes back after a Yes and in no other case, so the code after a call is the Yes branch. In
    // regrasFinais, for instance, the entry date is overwritten right after the question.
    if (ImportacaoMultiCTeEmAndamento)
        throw Exception(mensagem);
    if (MessageBox(mensagem, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        Abort();
}

std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &valores)
{
    // Returns the query already open and on its first row, owned by the caller. Each key of the
    // map must be a parameter of the text. In consulta(...)->Fields(0)->AsInteger() the temporary
    // query lives until the full expression ends, so the value is read in time. A SELECT COUNT(*)
    // gives one row in any case, which is why those results are read without an IsEmpty test.
    auto q = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

QString digitos(const QString &s)
{
    // Strips masks before numbers are compared: "12.345.678/0001-90" becomes "12345678000190". A
    // text without digits gives an empty string.
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// An entity id that must convert to a number, failing as the conversion does.
double idEntidade(const QVariant &v)
{
    // A null leaves ok false and so throws, just as a text that is no number does. The caller
    // passes a null when the party's row is missing, so a missing party stops the save with a
    // conversion error.
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(v.toString(), TFieldType::Float));
    return d;
}

// A period edit's day; a text that is no date counts as today.
QDateTime diaDoPeriodo(const TEdit *e)
{
    // The day must exist in the calendar: 31/02 of a year is refused by the parse and becomes the
    // server's current day. The time is midnight, as both ends of the period are given as days.
    const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return QDateTime(d.isValid() ? d : DataHoraServidor().date(), QTime(0, 0));
}

}  // namespace

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Novo"));
    SetCaption(QStringLiteral("Notas Entrada"));

    // Every note's grid columns; the rest of a note's record when a rule, the detail or an edit
    // first asks for it.
    Q_Nota_Entrada = NovaQuery(this, QStringLiteral("Q_Nota_Entrada"), nota_entrada_sql::listaGrade());
    // The list reads few columns and completes a record on demand, matched by RecordKey. The key
    // column therefore has to stay in the list's own SELECT.
    Q_Nota_Entrada->RecordSQL.SetText(nota_entrada_sql::registro());
    Q_Nota_Entrada->RecordKey = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
    for (const char *c : {"DATA_EMISSAO", "DATA_ENTRADA", "VENCIMENTO_PARCELA", "DATA_BAIXA_DIVERGENCIA", "DATA_VALIDADE"})
        Q_Nota_Entrada->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    Upd_Nota_Entrada = new TUpdateSQL(this);
    Upd_Nota_Entrada->InsertSQL.SetText(nota_entrada_sql::insercao());
    Upd_Nota_Entrada->ModifySQL.SetText(nota_entrada_sql::alteracao());
    Upd_Nota_Entrada->DeleteSQL.SetText(nota_entrada_sql::exclusao());
    // With cached updates a post stays in the dataset, and the insert, update or delete text of
    // Upd_Nota_Entrada writes it when the updates are applied. A new column that must be saved has
    // to be added to those texts as well as to the reading ones.
    Q_Nota_Entrada->SetCachedUpdates(true);
    Q_Nota_Entrada->SetUpdateObject(Upd_Nota_Entrada);
    // These handlers tie the form's logic to the dataset, so the rules run for any post, whether
    // it comes from the detail form, from an import or from code. They are bound before the first
    // open because BeforeOpen has to prepare the text.
    Q_Nota_Entrada->BeforeOpen = [this](TDataSet *ds) { Q_Nota_EntradaBeforeOpen(ds); };
    Q_Nota_Entrada->AfterOpen = [this](TDataSet *ds) { Q_Nota_EntradaAfterOpen(ds); };
    Q_Nota_Entrada->AfterInsert = [this](TDataSet *ds) { Q_Nota_EntradaAfterInsert(ds); };
    Q_Nota_Entrada->BeforePost = [this](TDataSet *ds) { Q_Nota_EntradaBeforePost(ds); };
    Q_Nota_Entrada->AfterPost = [this](TDataSet *ds) { Q_Nota_EntradaAfterPost(ds); };
    Q_Nota_Entrada->BeforeDelete = [this](TDataSet *ds) { Q_Nota_EntradaBeforeDelete(ds); };
    Q_Nota_Entrada->AfterScroll = [this](TDataSet *ds) { Q_Nota_EntradaAfterScroll(ds); };
    DS_Nota_Entrada = new TDataSource(this);
    DS_Nota_Entrada->SetDataSet(Q_Nota_Entrada);
    MainTable = Q_Nota_Entrada;
    SQLOriginalNotaEntrada = Q_Nota_Entrada->SQL.Text();

    // The list holds the companies the database function permits plus a row 0, '<Todas>'. The 0
    // matters: it is the value that leaves the EMPRESA block off when the list opens. The label
    // carries the code padded to two places, so company 7 reads "(07)" before its name.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT * FROM (\n"
                                         "SELECT E.CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                         "  FROM NOVRA_FIS.EMPRESA E WHERE NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                                         "UNION ALL SELECT 0, '<Todas>' FROM DUAL)\n"
                                         " ORDER BY RAZAO_SOCIAL"));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Combo_Empresa = new TDBLookupComboBox(Panel_Client);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->ListSource = DS_Empresa;
    Combo_Empresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    Combo_Empresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    qryFluxoEntrada = NovaQuery(this, QStringLiteral("qryFluxoEntrada"),
                                QStringLiteral("SELECT FLUXO_ENTRADA FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_NotaEntradaParametro = NovaQuery(this, QStringLiteral("Q_NotaEntradaParametro"),
                                       QStringLiteral("SELECT MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA, UTILIZA_CONSOLE_DIVERGENCIA\n"
                                                      "  FROM NOVRA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ConfigNovra = NovaQuery(this, QStringLiteral("Q_ConfigNovra"), QStringLiteral("SELECT CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM NOVRA.CONFIG_NOVRA"));
    // Finds the note that a complement refers to, by company, number, series, return flag and
    // party. The party is the client for a return and the supplier otherwise, so the caller must
    // fill COD_CLI_FOR to match the flag. The order by id makes the result stable when several
    // notes fit: the lowest id is read.
    Q_BuscaNFOrigem = NovaQuery(this, QStringLiteral("Q_BuscaNFOrigem"),
                                QStringLiteral("SELECT /*PRG #1753*/ N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.NOTA_COMPLEMENTO,\n"
                                               "       N.SERIE_COMPLEMENTO, NVL(C.DEVOLUCAO, 0) DEVOLUCAO,\n"
                                               "       CASE WHEN NVL(C.DEVOLUCAO, 0) = 1 THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END COD_CLI_FOR\n"
                                               "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                               "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                               " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.NOTA_ENTRADA = :NOTA AND N.SERIE = :SERIE\n"
                                               "   AND NVL(C.DEVOLUCAO, 0) = :DEVOLUCAO\n"
                                               "   AND CASE WHEN NVL(C.DEVOLUCAO, 0) = 1 THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END = :COD_CLI_FOR\n"
                                               " ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"));
    // Comes after the queries and data sources, because the grid and the company box bind to them
    // while the screen is built.
    montaTela();
    criaImpressao();
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo()
{
    // The form's closing may already have run this; FormDestroy keeps a flag, so the second call
    // does nothing. The global pointer is cleared when it points at this instance, and one that
    // points at another instance is left alone.
    FormDestroy();
    if (F_Nota_Entrada_Novo == this)
        F_Nota_Entrada_Novo = nullptr;
}

TF_Nota_Entrada_Detalhe_Novo *TF_Nota_Entrada_Novo::detalhe() const { return F_Nota_Entrada_Detalhe_Novo; }

double TF_Nota_Entrada_Novo::EmpresaSelecionada() const
{
    // No selection and '<Todas>' both come back as 0, so callers test for 0 alone before falling
    // back on the current company.
    const QVariant v = Combo_Empresa->KeyValue();
    return v.isNull() ? 0 : v.toDouble();
}

bool TF_Nota_Entrada_Novo::notaFechada() const
{
    // Whether the note is closed is read from the caption of the detail's button, accelerator
    // included. Changing that caption would make closed notes look open here, and the
    // document-model rule and rules 29 and 30 would then run on them. Without a detail the note
    // counts as not closed.
    return detalhe() && detalhe()->b_conferir_nota->Caption() == QLatin1String("&Reabrir Nota");
}

// ---- open ----------------------------------------------------------------------------------------

// The period filters the list unless one note is asked for by CHAVE (0: none) or the search
// drops it (ELIMINAR_FILTRO_DATA 1); the company filters it unless CODIGO_EMPRESA is 0 or Null
// (every permitted company); the parameter SEQUENCIAL_NOTA_ENTRADA is a number, Null for every
// note. The blocks are switched in the text rather than in an OR of the parameters, so that the
// server walks the company's entry-date index in the list's order instead of sorting it.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(TDataSet *)
{
    TQuery *q = Q_Nota_Entrada;
    // A parameter no caller has set counts as switched off and is bound as 0, not as null.
    for (const char *p : {"CHAVE", "ELIMINAR_FILTRO_DATA"})
        if (q->ParamByName(QString::fromLatin1(p))->Value().isNull())
            q->ParamByName(QString::fromLatin1(p))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->DataType = TFieldType::Float;
    const bool chave = q->ParamByName(QStringLiteral("CHAVE"))->Value().toDouble() != 0;
    const bool semData = q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->Value().toDouble() == 1;
    QStringList ligados;
    // CHAVE wins over the period: with CHAVE 0 and ELIMINAR_FILTRO_DATA 0 the period applies, with
    // ELIMINAR_FILTRO_DATA 1 neither block does. The company block is decided separately, so a
    // search without the period for company 5 still carries EMPRESA.
    if (chave)
        ligados << QStringLiteral("CHAVE");
    else if (!semData)
        ligados << QStringLiteral("DATA");
    if (q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->Value().toDouble() != 0)
        ligados << QStringLiteral("EMPRESA");
    const QStringList blocos{QStringLiteral("DATA"), QStringLiteral("CHAVE"), QStringLiteral("EMPRESA")};
    // The three blocks are first all switched off and the wanted ones then on, so the result does
    // not depend on how the previous open left the text.
    const QString texto = AtivaBlocosTexto(AtivaBlocosTexto(q->SQL.Text(), blocos, false), ligados, true);
    // An unchanged text is not set again, which leaves the parameters and the prepared statement
    // as they are. The text is recorded on both ways out, because btnLocalizaClick compares the
    // query's text with this record to learn whether someone has changed it since.
    if (texto == q->SQL.Text()) {
        textoAbertoNotaEntrada = texto;
        return;
    }
    // A block switched off takes its parameters out of the text; they stay on the query with
    // their values, so that callers set them as always and a later open switches them back on.
    std::vector<TParam> antes;
    // The copies are taken by value before SetText, which rebuilds the parameter list from the new
    // text.
    for (int i = 0; i < q->Params.Count(); ++i)
        antes.push_back(*q->Params.Items(i));
    q->SQL.SetText(texto);
    // Names the new text still has are left alone; those it has lost are created again from the
    // copies. Without them a later ParamByName("DATA_INICIAL"), for one, would have nothing to set
    // while the DATA block is off.
    for (const TParam &p : antes)
        if (!q->Params.FindParam(p.Name()))
            *q->Params.CreateParam(p.Name()) = p;
    textoAbertoNotaEntrada = q->SQL.Text();
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(TDataSet *ds) { AplicaFormatosNotas(ds); }

void TF_Nota_Entrada_Novo::AplicaFormatosNotas(TDataSet *ds)
{
    // Looks a column up without insisting on it, so the same formatting can be applied to a
    // dataset that has just some of these columns.
    const auto formato = [ds](const char *nome) { return ds->FindField(QString::fromLatin1(nome)); };
    // With '<Todas>' selected, the number mask comes from the parameters of the current company.
    const double empresa = EmpresaSelecionada() != 0 ? EmpresaSelecionada() : EmpresaAtual().toDouble();
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_NotaEntradaParametro->Open();
    if (!Q_ConfigNovra->Active())
        Q_ConfigNovra->Open();
    // The mask of the document number is applied for the country code 5860; for any other code the
    // field keeps the format it had. The same mask is used to show and to edit the number, so the
    // two do not differ on screen.
    if (Q_ConfigNovra->FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860) {
        const QString mascara = Q_NotaEntradaParametro->FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
        if (TField *n = formato("NOTA_ENTRADA")) {
            n->DisplayFormat = mascara;
            n->EditMask = mascara;
        }
    }
    for (const char *c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO"})
        if (TField *v = formato(c))
            v->DisplayFormat = QStringLiteral("###,###,##0.00");
    for (const char *c : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (TField *v = formato(c))
            v->DisplayFormat = QStringLiteral(",0.00");
    // The mask takes 44 digits, in groups of the access key's parts. In the VCL mask syntax the 0
    // after the first semicolon keeps the separators out of the stored value, and the underscore
    // marks the places still to be typed. The key rule strips non-digits anyway before it checks
    // the value.
    if (TField *k = formato("CHAVE_ACESSO_NFE"))
        k->EditMask = QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
}

// ---- insert --------------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(TDataSet *ds)
{
    campo(ds, "TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    // The id is drawn as soon as the note is begun, so rules and child rows can refer to it before
    // the note is written. An insert given up afterwards leaves a gap in the numbering, which is
    // normal for a sequence.
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA")));
    const double empresa = EmpresaSelecionada() != 0 ? EmpresaSelecionada() : EmpresaAtual().toDouble();
    campo(ds, "CODIGO_EMPRESA")->SetAsFloat(empresa);
    // Gives the note its company's name, state and country for display and for the rules. If the
    // company has no row, the three fields are set to null rather than left with whatever they
    // held. The country is joined with LEFT, so a company without one still gives its name and
    // state.
    auto e = consulta(QStringLiteral("SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM NOVRA_FIS.EMPRESA E\n"
                                     "  LEFT JOIN NOVRA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS WHERE E.CODIGO_EMPRESA = :E"),
                      {{QStringLiteral("E"), empresa}});
    campo(ds, "RAZAO_SOCIAL_EMPRESA")->SetValue(e->IsEmpty() ? QVariant() : e->Fields(0)->Value());
    campo(ds, "UF_EMPRESA")->SetValue(e->IsEmpty() ? QVariant() : e->Fields(1)->Value());
    campo(ds, "CODIGO_PAIS")->SetValue(e->IsEmpty() ? QVariant() : e->Fields(2)->Value());
    // A company whose country code is 598 starts with series A; for the others no series is
    // proposed.
    if (numero(ds, "CODIGO_PAIS") == 598)
        campo(ds, "SERIE")->SetAsString(QStringLiteral("A"));
    campo(ds, "CONFERIDA")->SetAsString(QStringLiteral("N"));
    campo(ds, "DATA_ENTRADA")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    campo(ds, "SENHA")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_SENHA_NOTA")));
    // Amounts and flags start at 0 so that sums and comparisons on a new note do not meet nulls.
    for (const char *c : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO", "TRANSFERENCIA", "IMPORTADA",
                          "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"})
        campo(ds, c)->SetAsFloat(0);
    campo(ds, "CODIGO_INDICE")->SetAsFloat(1);
    // SITUACAO and its description are set together because both are read later:
    // Q_Nota_EntradaAfterPost treats the note as closed when either of them says so.
    campo(ds, "SITUACAO")->SetAsString(QStringLiteral("A"));
    campo(ds, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ABERTA"));
    // A provisional value: on the first post of a return, regrasComplementoEOrdens replaces it
    // with D or M according to the category.
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("M"));
    campo(ds, "TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NE"));
    // The argument is 0 for a note that is not a return and 1 for a return, as B_AlteraClick
    // passes it. A new note has no category yet, so it begins as a normal one.
    if (detalhe())
        detalhe()->HabilitaFornecedorOuCliente(0);
}

// ---- complement chain ----------------------------------------------------------------------------

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(TRetornoNFOrigem NF)
{
    // A chain that leads back to a note already met stops there.
    QSet<double> vistas{NF.sequencial_nota_entrada};
    while (true) {
        TQuery *q = Q_BuscaNFOrigem;
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(NF.codigo_empresa);
        // Searches for the complement's number and series, not for the note's own. After each hit
        // the fields of NF are overwritten with the note found, so the next turn asks for that
        // note's complement in its turn.
        q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(NF.Nota_Complemento);
        q->ParamByName(QStringLiteral("SERIE"))->SetAsString(NF.Serie_Complemento);
        q->ParamByName(QStringLiteral("DEVOLUCAO"))->SetAsFloat(NF.devolucao);
        q->ParamByName(QStringLiteral("COD_CLI_FOR"))->SetAsFloat(NF.cod_cli_for);
        q->Open();
        if (q->IsEmpty())
            return NF;
        const double chave = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
        if (vistas.contains(chave))
            return NF;
        vistas.insert(chave);
        NF.sequencial_nota_entrada = chave;
        NF.codigo_empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        NF.Nota_Entrada = q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsFloat();
        NF.Serie = q->FieldByName(QStringLiteral("SERIE"))->AsString();
        NF.Nota_Complemento = q->FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsFloat();
        NF.Serie_Complemento = q->FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->AsString();
        NF.cod_cli_for = q->FieldByName(QStringLiteral("COD_CLI_FOR"))->AsFloat();
        NF.devolucao = q->FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger();
    }
}

bool TF_Nota_Entrada_Novo::ModeloDocumentoEletronico()
{
    // A disabled key field counts as "not electronic", and regrasChaveEletronica then clears the
    // key. Disabling DBEdit_ChaveAcessoNFe in the detail is therefore more than a visual change:
    // it decides whether the key survives the save. Without a detail the answer is also false.
    if (!detalhe() || !detalhe()->DBEdit_ChaveAcessoNFe->isEnabled())
        return false;
    auto q = consulta(QStringLiteral("SELECT NVL(ELETRONICO, 0) FROM NOVRA_FIS.MODELO_DOCUMENTO_EFD WHERE ID_MODELO_DOCUMENTO_EFD = :M"),
                      {{QStringLiteral("M"), valor(Q_Nota_Entrada, "ID_MODELO_DOCUMENTO_EFD")}});
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// ---- before post ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(TDataSet *ds)
{
    // The order matters. regrasComplementoEOrdens settles ORIGEM, which regrasNumeracao reads to
    // decide on the lock; regrasNumeracao draws the number late, so a refusal by an earlier rule
    // takes neither lock nor number; regrasFinais then looks for the physical reception under the
    // number just drawn. An exception from any step stops the post.
    regrasOrigemEChave(ds);           // 1 to 4
    regrasDuplicidadeEEntidades(ds);  // 5, 6
    regrasModeloECategoria(ds);       // 7, 8
    regrasChaveEletronica(ds);        // 9 to 11
    regrasComplementoEOrdens(ds);     // 12 to 15
    regrasRecepcao(ds);               // 16, 17
    regraPlanoContas(ds);             // 18
    regrasNumeracao(ds);              // 19 to 23
    regrasFinais(ds);                 // 24 to 30
}

void TF_Nota_Entrada_Novo::regrasOrigemEChave(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // The mere presence of this field blocks each post of the note, whatever was changed in it.
    if (!campo(ds, "IMPORTACAO_BRELVANA_API")->IsNull())
        recusa(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro de "
                              "Manutenção Nota Entrada! "));
    // The two situations are compared as exact texts, accents and capitals included, after
    // trimming. A note with one of them still passes if its key has been cleared. With no detail
    // there is no situation to compare, and the rule lets the note through.
    const QString situacaoSefaz = d ? d->ErroChaveAcessoSefaz.trimmed() : QString();
    if ((situacaoSefaz == QStringLiteral("CANCELADA") || situacaoSefaz == QStringLiteral("NÃO LOCALIZADA")) && !vazio(ds, "CHAVE_ACESSO_NFE"))
        recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso %1 pois ela se encontra com a situação %2, na SEFAZ! Por favor,verifique! ")
                   .arg(texto(ds, "CHAVE_ACESSO_NFE"), situacaoSefaz));
    // Applies when the detail is set for rural producers and a series is given. Both ends are
    // allowed: 920 and 969 pass, 970 is refused, and so is a series that is not a whole number,
    // such as "A".
    if (d && d->vNFE_Produtor_Rural == 1 && !vazio(ds, "SERIE")) {
        bool ok = false;
        const int serie = texto(ds, "SERIE").trimmed().toInt(&ok);
        if (!ok || serie < 920 || serie > 969)
            recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos "
                                  "Parametros Comerciais, aba Faturamento!"),
                   d->DBEdit3);
    }
    // Checks the field that DBEdit1 is bound to at this moment and names it by the caption beside
    // it, so the rule follows the detail when it switches to another party. An edit without a
    // bound field is refused like an empty one.
    if (!NotaImportadaXML && d) {
        TField *emitente = d->DBEdit1->Field();
        if (!emitente || emitente->AsString().trimmed().isEmpty())
            recusa(QStringLiteral("Informe o %1 para prosseguir com o cadastro da Nota de Entrada").arg(d->Label1->Caption()), d->DBEdit1);
    }
}

void TF_Nota_Entrada_Novo::regrasDuplicidadeEEntidades(TDataSet *ds)
{
    // A code of 0 counts as no supplier, just like a null. The other rules that choose between
    // supplier and client use the same test, so a 0 must not be given a meaning of its own.
    const bool fornecedor = !campo(ds, "CODIGO_FORNECEDOR")->IsNull() && numero(ds, "CODIGO_FORNECEDOR") != 0;
    // The note's own id is excluded, otherwise an edit would find itself. The species is compared
    // in upper case, so "NFe" and "NFE" clash. In Oracle an empty text is null, hence NVL to a
    // blank on both sides; without it two notes with no series would not be seen as equal. With a
    // supplier on this note, stored notes that have just a client are compared by the client's
    // code.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA <> :S AND N.CODIGO_EMPRESA = :E\n"
                                 "   AND %1\n"
                                 "   AND NVL(N.NOTA_ENTRADA, 0) = :NUMERO AND NVL(N.SERIE, ' ') = NVL(:SERIE, ' ')\n"
                                 "   AND UPPER(NVL(N.ESPECIE, ' ')) = UPPER(NVL(:ESPECIE, ' ')) AND NVL(N.ORIGEM, ' ') = NVL(:ORIGEM, ' ')")
                      .arg(fornecedor ? QStringLiteral("NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :EMITENTE")
                                      : QStringLiteral("N.CODIGO_CLIENTE = :EMITENTE"));
    QVariantMap v{{QStringLiteral("S"), numero(ds, "SEQUENCIAL_NOTA_ENTRADA")},
                  {QStringLiteral("E"), numero(ds, "CODIGO_EMPRESA")},
                  {QStringLiteral("EMITENTE"), fornecedor ? numero(ds, "CODIGO_FORNECEDOR") : numero(ds, "CODIGO_CLIENTE")},
                  {QStringLiteral("NUMERO"), numero(ds, "NOTA_ENTRADA")},
                  {QStringLiteral("SERIE"), texto(ds, "SERIE")},
                  {QStringLiteral("ESPECIE"), texto(ds, "ESPECIE")},
                  {QStringLiteral("ORIGEM"), texto(ds, "ORIGEM")}};
    // The property narrows the search if the note has one. The condition and its value are added
    // together, since consulta binds each entry of the map.
    if (!campo(ds, "ID_PROPRIEDADE_RURAL")->IsNull()) {
        sql += QStringLiteral("\n   AND N.ID_PROPRIEDADE_RURAL = :PROPRIEDADE");
        v.insert(QStringLiteral("PROPRIEDADE"), numero(ds, "ID_PROPRIEDADE_RURAL"));
    }
    // A duplicate is a question and not a refusal, so a person may save it on purpose. In the
    // unattended import the same question ends the save as an error.
    if (consulta(sql, v)->Fields(0)->AsInteger() > 0)
        pergunta(QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou minúsculo no "
                                "campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?"));

    struct Entidade {
        const char *codigo, *nome, *tabela, *chave, *mensagem;
    };
    // One row per party that may be inactive: its code and name fields in the note, its table and
    // key, and the refusal. A further party needs just a row here, as the loop below takes the
    // rest from the table.
    static const Entidade entidades[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOVRA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOVRA_FIN.CLIENTE", "CODIGO_CLIENTE",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "NOVRA_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", "NOVRA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Entidade &e : entidades) {
        // A party without a code or without a name is taken as not informed and is not checked.
        if (campo(ds, e.codigo)->IsNull() || numero(ds, e.codigo) == 0 || vazio(ds, e.nome))
            continue;
        // The table and column names come from the fixed list above, and the code itself is bound
        // as a parameter.
        auto q = consulta(QStringLiteral("SELECT ID_ENTIDADE FROM %1 WHERE %2 = :C").arg(QString::fromLatin1(e.tabela), QString::fromLatin1(e.chave)),
                          {{QStringLiteral("C"), numero(ds, e.codigo)}});
        if (EntidadeAtiva(idEntidade(q->IsEmpty() ? QVariant() : q->Fields(0)->Value())) == 0)
            recusa(QString::fromUtf8(e.mensagem));
    }
}

void TF_Nota_Entrada_Novo::regrasModeloECategoria(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // A closed note is let through without a model. The tab is activated before the refusal
    // because foca skips a field that is not visible.
    if (!notaFechada() && vazio(ds, "CODIGO_MODELO_DOCUMENTO")) {
        if (d)
            d->PageControl1->SetActivePage(d->TabSheetItens);
        recusa(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), d ? d->DBEdtModeloDocumento : nullptr);
    }
    auto c = consulta(QStringLiteral("SELECT NVL(DEVOLUCAO, 0), NVL(ATIVA, 1) FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const bool devolucao = !c->IsEmpty() && c->Fields(0)->AsInteger() == 1;
    // A return is not checked against the suppliers. A category that is not found counts as no
    // return, so the supplier is then required as well.
    if (!devolucao) {
        auto f = consulta(QStringLiteral("SELECT /*PRG #1754*/ FORMA_CALCULO_DIFAL FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F AND SITUACAO = 'A'"),
                          {{QStringLiteral("F"), valor(ds, "CODIGO_FORNECEDOR")}});
        if (f->IsEmpty())
            recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), d ? d->DBEdit1 : nullptr);
        // The supplier's own form replaces the note's when it is filled in; a blank one leaves the
        // note's value untouched. The write happens during BeforePost, so it goes into the same
        // post.
        if (!f->Fields(0)->AsString().trimmed().isEmpty())
            campo(ds, "FORMA_CALCULO_DIFAL")->SetValue(f->Fields(0)->Value());
    }
    // In this step an inactive category stops a new note and nothing else. regrasFinais reads the
    // category's active flag again, and does so for edits too.
    if (!c->IsEmpty() && c->Fields(1)->AsInteger() == 0 && inserindo(ds))
        recusa(QStringLiteral("Categoria informada não está ativa!"));
}

void TF_Nota_Entrada_Novo::regrasChaveEletronica(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // For a model that is not electronic the key is cleared even if one was typed, and the
    // remaining key checks are skipped. From here on the detail exists, since
    // ModeloDocumentoEletronico returns false without one; that is why d is used below without a
    // test.
    if (!ModeloDocumentoEletronico()) {
        campo(ds, "CHAVE_ACESSO_NFE")->Clear();
        return;
    }
    if (vazio(ds, "CHAVE_ACESSO_NFE")) {
        // Set before the exception, so the mark is still there after the save has been given up.
        // B_AlteraClick resets it when the next edit begins.
        encontrouDivergencia = true;
        advertencia(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"), d->DBEdit_ChaveAcessoNFe);
    }
    bool serieNumerica = false;
    // The number obtained is also the one compared with the key, so "001" and "1" are the same
    // series to the check. A series with a letter, such as "A", is refused.
    const int serie = texto(ds, "SERIE").trimmed().toInt(&serieNumerica);
    if (!serieNumerica) {
        encontrouDivergencia = true;
        advertencia(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"), d->DBEdit3);
    }
    // The issuer's document: the rural property's, else the supplier's, else the client's.
    QString emitente;
    if (!campo(ds, "ID_PROPRIEDADE_RURAL")->IsNull()) {
        auto p = consulta(QStringLiteral("SELECT /*PRG #6753*/ DOCUMENTO FROM NOVRA_VEN.V_PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P"),
                          {{QStringLiteral("P"), valor(ds, "ID_PROPRIEDADE_RURAL")}});
        emitente = p->IsEmpty() ? QString() : p->Fields(0)->AsString();
    } else if (!campo(ds, "CODIGO_FORNECEDOR")->IsNull() && numero(ds, "CODIGO_FORNECEDOR") != 0) {
        emitente = texto(ds, "CGC_FORNECEDOR");
    } else {
        emitente = texto(ds, "CGC_CLIENTE");
    }
    // The recipient is the selected company, or with '<Todas>' the company written in the note.
    // Only the digits of its document are kept, as the key has no punctuation.
    const double empresa = EmpresaSelecionada() != 0 ? EmpresaSelecionada() : numero(ds, "CODIGO_EMPRESA");
    auto e = consulta(QStringLiteral("SELECT NVL(CNPJ, CGC) FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"), {{QStringLiteral("E"), empresa}});
    const QString destinatario = e->IsEmpty() ? QString() : digitos(e->Fields(0)->AsString());

    const QString uf = texto(ds, "UF_CLIENTE_FORNECEDOR");
    // The state must exist and must have an agency code, as that number is what the key is
    // compared with. The two cases have separate messages because they are put right in different
    // places: a missing state row, or a row without its code.
    auto estado = consulta(QStringLiteral("SELECT CODIGO_ORGAO_SEFAZ FROM NOVRA_MAT.ESTADO WHERE UF = :UF"), {{QStringLiteral("UF"), uf}});
    if (estado->IsEmpty()) {
        encontrouDivergencia = true;
        advertencia(QStringLiteral("Estado (%1) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor Verifique o Cadastro!").arg(uf));
    }
    if (estado->Fields(0)->IsNull() || estado->Fields(0)->AsInteger() == 0) {
        encontrouDivergencia = true;
        advertencia(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado %1, Esse Código deve ser informado no Cadastro de estado!").arg(uf));
    }
    QString mensagem;
    const QString divergencia =
        ValidaChaveAcesso(digitos(texto(ds, "CHAVE_ACESSO_NFE")), estado->Fields(0)->AsInteger(), digitos(emitente), campo(ds, "DATA_EMISSAO")->AsDateTime(),
                          texto(ds, "CODIGO_MODELO_DOCUMENTO").toInt(), serie, int(numero(ds, "NOTA_ENTRADA")), destinatario, mensagem);
    if (divergencia.isEmpty())
        return;
    encontrouDivergencia = true;
    // A hidden save goes on past the divergence; the unattended one only keeps it for its log.
    if (ImportacaoMultiCTeEmAndamento) {
        // Each divergence is added to the list and the save continues, so an unattended import can
        // finish the note and still report what did not match.
        divergenciasChave << divergencia;
        return;
    }
    MessageBox(divergencia, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    // The box appears either way, but the save is stopped only if the detail is on screen. A save
    // made with the detail hidden goes through, with encontrouDivergencia set for whoever asks
    // afterwards.
    if (d && d->isVisible()) {
        foca(d->DBEdit_ChaveAcessoNFe);
        Abort();
    }
}

void TF_Nota_Entrada_Novo::regrasComplementoEOrdens(TDataSet *ds)
{
    // Number and series must both match for the refusal: note 100 series 1 cannot complete 100
    // series 1, but it can complete 100 series 2.
    if (numero(ds, "NOTA_COMPLEMENTO") == numero(ds, "NOTA_ENTRADA") && texto(ds, "SERIE") == texto(ds, "SERIE_COMPLEMENTO"))
        recusa(QStringLiteral("O N° da NF(%1/%2) não pode ser igual ao N° da NF Complementar(%3/%4)")
                   .arg(texto(ds, "NOTA_ENTRADA"), texto(ds, "SERIE"), texto(ds, "NOTA_COMPLEMENTO"), texto(ds, "SERIE_COMPLEMENTO")),
               nullptr, MB_ICONWARNING, kAdvertencia);
    // Runs when the detail asks for it. The comparison is strict, so an order issued at the same
    // moment as the note passes, and one later order is enough to refuse.
    if (detalhe() && detalhe()->validar_emissao_compra()) {
        auto o = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND DATA_EMISSAO > :EMISSAO"),
                          {{QStringLiteral("S"), valor(ds, "SEQUENCIAL_NOTA_ENTRADA")}, {QStringLiteral("EMISSAO"), valor(ds, "DATA_EMISSAO")}});
        if (o->Fields(0)->AsInteger() > 0)
            recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    }
    auto c = consulta(QStringLiteral("SELECT NVL(DEVOLUCAO, 0), NVL(IMPRIME_NOTA_DEVOLUCAO, 0) FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    // Decided once, on the insert: a return whose category prints a return note becomes D, any
    // other return M. An edit keeps the origin it was saved with. regrasNumeracao depends on this
    // value.
    if (inserindo(ds) && !c->IsEmpty() && c->Fields(0)->AsInteger() == 1)
        campo(ds, "ORIGEM")->SetAsString(c->Fields(1)->AsInteger() == 1 ? QStringLiteral("D") : QStringLiteral("M"));
}

void TF_Nota_Entrada_Novo::regrasRecepcao(TDataSet *ds)
{
    auto c = consulta(QStringLiteral("SELECT NVL(DEVOLUCAO, 0), ATUALIZA_ESTOQUE_ENTRADA, NVL(NOTA_COMPLEMENTO, 0), NVL(SOLICITA_NUMERO_RECEPCAO, 0)\n"
                                     "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    // With no category row there are no settings to check against, so none of the reception rules
    // apply.
    if (c->IsEmpty())
        return;
    const bool devolucao = c->Fields(0)->AsInteger() == 1;
    const bool atualizaEstoque = c->Fields(1)->AsString() == QLatin1String("S");
    const bool complemento = c->Fields(2)->AsInteger() == 1;
    const bool solicitaRecepcao = c->Fields(3)->AsInteger() == 1;
    // vFluxoEntrada is read in FormShow, so a change of the parameter takes effect when the form
    // is shown again. Returns are left out of this block, but not of the last check of the method.
    if (vFluxoEntrada == QLatin1String("EN") && !devolucao) {
        TRetornoNFOrigem nota;
        nota.codigo_empresa = numero(ds, "CODIGO_EMPRESA");
        nota.sequencial_nota_entrada = numero(ds, "SEQUENCIAL_NOTA_ENTRADA");
        nota.cod_cli_for = numero(ds, "CODIGO_FORNECEDOR");
        nota.Nota_Entrada = numero(ds, "NOTA_ENTRADA");
        nota.Serie = texto(ds, "SERIE");
        nota.Nota_Complemento = numero(ds, "NOTA_COMPLEMENTO");
        nota.Serie_Complemento = texto(ds, "SERIE_COMPLEMENTO");
        // A complement is checked against the reception of the first note of its chain, because
        // the goods came in under that number. If note 30 completes 10, the reception is looked
        // for under 10. Other notes use their own number and series.
        if (complemento)
            nota = BuscaNFOrigem(nota);
        // The reception knows the party as an entity, so the supplier's code is first turned into
        // its entity id. If the supplier is not found, the subquery gives null and no reception
        // matches.
        auto r = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n"
                                         " WHERE R.NUMERO_NOTA_ENTRADA = :NUMERO AND R.SERIE = :SERIE\n"
                                         "   AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F)"),
                          {{QStringLiteral("NUMERO"), nota.Nota_Entrada}, {QStringLiteral("SERIE"), nota.Serie}, {QStringLiteral("F"), nota.cod_cli_for}});
        const bool existe = r->Fields(0)->AsInteger() > 0;
        if (atualizaEstoque && existe && solicitaRecepcao && campo(ds, "ID_RECEPCAO_PRODUTO")->IsNull())
            recusa(QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
        if (!atualizaEstoque && existe)
            recusa(QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta nota.\nNão é possível gravar a nota."));
    }
    // Holds for any entry flow and for returns as well: a category that asks for a reception needs
    // its id in the note.
    if (solicitaRecepcao && campo(ds, "ID_RECEPCAO_PRODUTO")->IsNull())
        recusa(QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\nInforme uma Recepção!"));
}

void TF_Nota_Entrada_Novo::regraPlanoContas(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // The rule exists for the unified chart of accounts. Without a detail, or with the flag at
    // another value, the account fields are saved as they are.
    if (!d || d->plano_contas_unificado != 1)
        return;
    // Reopened with the note's present commitment and company, because the detail's query may
    // still show the account of an earlier choice.
    nota_entrada::reabreContaContabil(d->Q_ContaContabil, valor(ds, "CODIGO_EMPENHO"), valor(ds, "CODIGO_EMPRESA"));
    TQuery *conta = d->Q_ContaContabil;
    // An account that has cost objects accepts those linked to it and active. A note with no
    // object at all is refused here too, since comparing with null counts nothing.
    if (!conta->IsEmpty() && conta->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() >= 1) {
        auto o = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                                         "  JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\n"
                                         " WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 0) = 1"),
                          {{QStringLiteral("CONTA"), conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()},
                           {QStringLiteral("OBJETO"), valor(ds, "CODIGO_OBJETO_CUSTO")}});
        if (o->Fields(0)->AsInteger() == 0)
            recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    }
    // An account without cost centres cannot keep a cost object, so a leftover one is removed
    // silently instead of refused. This comes after the check above, which still sees the value
    // the user entered.
    if (!conta->IsEmpty() && conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0 && !campo(ds, "CODIGO_OBJETO_CUSTO")->IsNull())
        campo(ds, "CODIGO_OBJETO_CUSTO")->Clear();
    if (!campo(ds, "CODIGO_EMPENHO")->IsNull()) {
        // Under the unified chart the commitment's code is its account's number.
        auto v = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_GER.EMPENHO EM\n"
                                         "  JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(EM.CODIGO_EMPENHO)\n"
                                         " WHERE EM.CODIGO_EMPENHO = :EMPENHO AND NVL(EM.ATIVO, 0) = 1 AND NVL(EM.TIPO_EMPENHO_FINANCEIRO, 0) = 1\n"
                                         "   AND (CC.CODIGO_EMPRESA = :EMPRESA\n"
                                         "        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                                         "   AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
                          {{QStringLiteral("EMPENHO"), valor(ds, "CODIGO_EMPENHO")}, {QStringLiteral("EMPRESA"), valor(ds, "CODIGO_EMPRESA")}});
        if (v->Fields(0)->AsInteger() == 0)
            recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
                                  "cadastro de Plano de Contas! "));
    }
}

void TF_Nota_Entrada_Novo::regrasNumeracao(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    auto c = consulta(QStringLiteral("SELECT NVL(DEVOLUCAO, 0), NVL(NOTA_COMPLEMENTO, 0), NVL(IMPRIME_NOTA, 0), DESCRICAO\n"
                                     "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const bool devolucao = !c->IsEmpty() && c->Fields(0)->AsInteger() == 1;
    const bool complemento = !c->IsEmpty() && c->Fields(1)->AsInteger() == 1;
    const bool imprimeNota = !c->IsEmpty() && c->Fields(2)->AsInteger() == 1;
    // 19: a complement of a return needs its origin note when it is being closed.
    const QString antiga = campo(ds, "SITUACAO")->OldValue().toString();
    if (complemento && devolucao && texto(ds, "SITUACAO") == QLatin1String("F") && antiga != QLatin1String("F")) {
        // The party decides which column is compared: the client if the note has one, otherwise
        // the supplier. The column name and the bound code must come from the same choice.
        const bool temCliente = !campo(ds, "CODIGO_CLIENTE")->IsNull() && numero(ds, "CODIGO_CLIENTE") != 0;
        auto o = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N AND SERIE = :S AND %1 = :EMITENTE")
                              .arg(temCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR")),
                          {{QStringLiteral("N"), numero(ds, "NOTA_COMPLEMENTO")},
                           {QStringLiteral("S"), texto(ds, "SERIE_COMPLEMENTO")},
                           {QStringLiteral("EMITENTE"), temCliente ? numero(ds, "CODIGO_CLIENTE") : numero(ds, "CODIGO_FORNECEDOR")}});
        if (o->Fields(0)->AsInteger() == 0)
            recusa(QStringLiteral("A categoria Informada (%1) é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \nA NF informada (%2-%3) não existe.")
                       .arg(texto(ds, "NOME_CATEGORIA"), texto(ds, "NOTA_COMPLEMENTO"), texto(ds, "SERIE_COMPLEMENTO")),
                   nullptr, MB_ICONWARNING, kAdvertencia);
    }
    // 20 and 23: a number drawn by the save is drawn under the exclusive lock of the notes, so two
    // workstations never draw the same one (the lock lasts to the save's commit or rollback).
    const bool devolucaoPropria = utiliza_nfe == 1 && tipo_ambiente == 1 && texto(ds, "ORIGEM") == QLatin1String("D");
    const bool numera = inserindo(ds) && imprimeNota;
    // The lock is taken for a new note that will get a number below or that is an own return. It
    // has to come before the number is drawn, and an edit never takes it.
    if (inserindo(ds) && (devolucaoPropria || numera))
        Q_Nota_Entrada->database()->connection().execute(
            QStringLiteral("LOCK TABLE NOVRA_MAT.NOTA_SAIDA, NOVRA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE /*PRG #1753*/"), {});
    // 21
    if (ds->State() == TDataSetState::dsEdit)
        v_ExibeMensagem = campo(ds, "ID_BOLETIM_OCORRENCIA_DEV")->Value() != campo(ds, "ID_BOLETIM_OCORRENCIA_DEV")->OldValue();
    // 22
    if (d) {
        QString situacaoNfe;
        // The situation comes back through the first argument. If the electronic document was
        // cancelled, the note is made C in the same post, even if the user is saving it with
        // another situation.
        d->retornaSituacaoNfe(situacaoNfe, numero(ds, "SEQUENCIAL_NOTA_ENTRADA"));
        if (situacaoNfe == QLatin1String("C") && texto(ds, "SITUACAO") != QLatin1String("C"))
            campo(ds, "SITUACAO")->SetAsString(QStringLiteral("C"));
    }
    // 23
    if (numera) {
        // The type chooses which numbering is used. The return comes first: a return entered with
        // the rural producer setting on is still DS, a normal note with that setting is NEP, and
        // the rest are NE.
        const QString tipo = devolucao ? QStringLiteral("DS") : (d && d->vNFE_Produtor_Rural == 1) ? QStringLiteral("NEP") : QStringLiteral("NE");
        std::unique_ptr<TQuery> proprio;
        TQuery *q = d ? d->Q_NumeroNFe : nullptr;
        if (!q) {
            proprio = NovaConsulta(QStringLiteral("SELECT NOVRA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO) NUMERO FROM DUAL"));
            q = proprio.get();
        }
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numero(ds, "CODIGO_EMPRESA"));
        q->ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
        q->Open();
        // The number drawn replaces anything typed in the field. It is written before regrasFinais
        // runs, which searches the reception by it.
        campo(ds, "NOTA_ENTRADA")->SetValue(q->Fields(0)->Value());
        q->Close();
    }
}

void TF_Nota_Entrada_Novo::regrasFinais(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // Read once and used by rules 24, 28 and 29, with the columns taken by position: a column
    // added in the middle would shift the meaning of the Fields(n) calls below. Without a category
    // row these three rules are skipped.
    auto c = consulta(QStringLiteral("SELECT NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0), NVL(ATIVA, 1), NVL(UTILIZA_PERMISSAO_USUARIO, 0), NVL(POSSUI_RECEPCAO_FISICA, 0)\n"
                                     "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const bool achou = !c->IsEmpty();
    // 24
    if (achou && c->Fields(0)->AsInteger() == 1 && d && d->valida_ordem_compra_animais) {
        // The detail's query is reopened for this note, since it may have been read before the
        // last order was added or removed.
        TQuery *o = d->qryOrdCompAnimais;
        o->Close();
        o->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(valor(ds, "SEQUENCIAL_NOTA_ENTRADA"));
        o->Open();
        if (o->IsEmpty())
            recusa(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
    }
    // 25
    if (numero(ds, "VALOR_TOTAL") < 0)
        advertencia(QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou dos "
                                   "Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!"));
    // 26
    if (!Q_ConfigNovra->Active())
        Q_ConfigNovra->Open();
    // Both the country code 5860 and a filled number are needed. Q_ConfigNovra is opened just
    // above if nobody has done so, as a post may come before the list has been formatted.
    if (Q_ConfigNovra->FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860 && !vazio(ds, "NUMERO_TIMBRADO")) {
        // The stamp may belong to the supplier of the note, or to a supplier that is the same
        // entity as its client, so a return by a client who also sells is covered. If several fit,
        // the one with the earliest validity is read, and its id and date are copied into the note
        // over what was there.
        auto t = consulta(QStringLiteral("SELECT T.ID_CONTROLE_TIMBRADO, T.DATA_VALIDADE FROM NOVRA_FIS.CONTROLE_TIMBRADO T\n"
                                         " WHERE T.NUMERO_TIMBRADO = :NUMERO\n"
                                         "   AND (T.CODIGO_FORNECEDOR = :F\n"
                                         "        OR T.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM NOVRA_MAT.FORNECEDOR F\n"
                                         "                                     JOIN NOVRA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                         "                                    WHERE CL.CODIGO_CLIENTE = :C))\n"
                                         " ORDER BY T.DATA_VALIDADE"),
                          {{QStringLiteral("NUMERO"), texto(ds, "NUMERO_TIMBRADO")},
                           {QStringLiteral("F"), valor(ds, "CODIGO_FORNECEDOR")},
                           {QStringLiteral("C"), valor(ds, "CODIGO_CLIENTE")}});
        if (t->IsEmpty())
            recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        campo(ds, "ID_CONTROLE_TIMBRADO")->SetValue(t->Fields(0)->Value());
        campo(ds, "DATA_VALIDADE")->SetValue(t->Fields(1)->Value());
    }
    // 27
    if (d && d->contrato_despesa == 1 && !campo(ds, "ID_CONTRATO")->IsNull() && !campo(ds, "VENCIMENTO_PARCELA")->IsNull()
        && campo(ds, "VENCIMENTO_PARCELA")->AsDateTime().date() < campo(ds, "DATA_ENTRADA")->AsDateTime().date())
        recusa(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"));
    // 28
    if (achou) {
        // Two conditions in turn: the category must be active and, if it works by user, the
        // database user of the session must be listed for it. The second query runs only when the
        // first answer leaves it open. An inactive category therefore gives the same message as a
        // missing permission.
        bool permitida = c->Fields(1)->AsInteger() == 1;
        if (permitida && c->Fields(2)->AsInteger() == 1)
            permitida = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND UPPER(USUARIO) = USER"),
                                 {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}})
                            ->Fields(0)
                            ->AsInteger()
                        > 0;
        if (!permitida)
            recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    }
    // A closed note stops here, so its entry date and freight cities are not questioned again when
    // it is saved.
    if (notaFechada())
        return;
    // 29
    if (achou && c->Fields(3)->AsInteger() == 1) {
        // If no reception of type N is recorded for the number, series, company and supplier, the
        // rule passes. If there are several, the one with the lowest id decides.
        auto r = consulta(QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n"
                                         " WHERE R.TIPO_RECEPCAO = 'N' AND R.NUMERO_NOTA_ENTRADA = :NUMERO AND R.SERIE = :SERIE AND R.CODIGO_EMPRESA = :EMPRESA\n"
                                         "   AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F)\n"
                                         " ORDER BY R.ID_RECEPCAO_PRODUTO"),
                          {{QStringLiteral("NUMERO"), numero(ds, "NOTA_ENTRADA")},
                           {QStringLiteral("SERIE"), texto(ds, "SERIE")},
                           {QStringLiteral("EMPRESA"), numero(ds, "CODIGO_EMPRESA")},
                           {QStringLiteral("F"), valor(ds, "CODIGO_FORNECEDOR")}});
        if (!r->IsEmpty()) {
            const QDate recepcao = r->Fields(1)->AsDateTime().date();
            const QString id = r->Fields(0)->AsString();
            const QString dia = recepcao.toString(QStringLiteral("dd/MM/yyyy"));
            // With a reception on day 8, a note issued on day 10 is refused, as the goods cannot
            // arrive before the document. One issued on day 5 and entered on day 10 raises the
            // question: Yes moves the entry date to day 8, No gives up the save. There is no
            // answer that keeps the different date.
            if (campo(ds, "DATA_ENTRADA")->AsDateTime().date() != recepcao) {
                if (campo(ds, "DATA_EMISSAO")->AsDateTime().date() > recepcao)
                    advertencia(QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior que a Data "
                                               "da Recepção Física das mercadorias! Recepção Física no. %1 feita na data: %2! Verifique!")
                                    .arg(id, dia));
                pergunta(QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física no. %1 "
                                        "feita na data: %2! Deseja atualizar a Data Entrada da Nota? (S/N)")
                             .arg(id, dia));
                campo(ds, "DATA_ENTRADA")->SetAsDateTime(QDateTime(recepcao, QTime(0, 0)));
            }
        }
    }
    // 30
    const QString modelo = texto(ds, "CODIGO_MODELO_DOCUMENTO").trimmed();
    const bool transporte = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
    // A new transport document needs both cities. An edited one needs them unless it was already
    // closed before the edit, so old closed notes without the cities can still be saved.
    if (transporte && (inserindo(ds) || campo(ds, "SITUACAO")->OldValue().toString() != QLatin1String("F"))) {
        if (campo(ds, "ORIGEM_FRETE")->IsNull())
            recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, verifique!"));
        if (campo(ds, "DESTINO_FRETE")->IsNull())
            recusa(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por favor, verifique!"));
    }
}

// ---- after post, delete, scroll ------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(TDataSet *ds)
{
    if (TF_Nota_Entrada_Detalhe_Novo *d = detalhe()) {
        // Once the note has a category and a company they can no longer be changed in the detail,
        // as number, origin and rules were settled by them. The colour is changed with the state
        // so that the field looks locked. B_NovoClick opens the company fields again for the next
        // note.
        if (!campo(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")->IsNull()) {
            d->DBEdit28->setEnabled(false);
            SetColor(d->DBEdit28, clr::clMenu);
            d->b_categoria->setEnabled(false);
        }
        if (!campo(ds, "CODIGO_EMPRESA")->IsNull()) {
            d->DBEdit5->setEnabled(false);
            SetColor(d->DBEdit5, clr::clMenu);
            d->b_empresa->setEnabled(false);
        }
    }
    auto c = consulta(QStringLiteral("SELECT NVL(IMPRIME_NOTA, 0) FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                      {{QStringLiteral("C"), valor(ds, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const bool imprime = !c->IsEmpty() && c->Fields(0)->AsInteger() == 1;
    // Any one of three signs closes the note: the description, the situation letter or the date on
    // which a divergence was settled.
    const bool fechada = texto(ds, "DESCRICAO_SITUACAO") == QLatin1String("FECHADA") || texto(ds, "SITUACAO") == QLatin1String("F")
                         || !campo(ds, "DATA_BAIXA_DIVERGENCIA")->IsNull();
    // The bulletin is marked when the note is closed, has a bulletin and belongs to a category
    // that does not print its note. A category that prints leaves the bulletin as it is here.
    if (fechada && !imprime && !campo(ds, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull())
        Q_Nota_Entrada->database()->connection().execute(
            QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV /*PRG #1753*/ SET SITUACAO = 'I' WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"),
            {db::Param{QStringLiteral("B"), valor(ds, "ID_BOLETIM_OCORRENCIA_DEV")}});
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(TDataSet *ds)
{
    auto o = consulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                      {{QStringLiteral("S"), valor(ds, "SEQUENCIAL_NOTA_ENTRADA")}});
    // Refusing here, before the delete, keeps the row in the dataset. The user must remove the
    // linked orders first; they are not deleted along with the note.
    if (o->Fields(0)->AsInteger() > 0)
        recusa(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA"));
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(TDataSet *ds)
{
    // The icon follows the current row, so it is set again on each move; otherwise it would go on
    // showing the state of the note left behind.
    if (TF_Nota_Entrada_Detalhe_Novo *d = detalhe())
        d->imgChaveValidaSefaz->setVisible(numero(ds, "IMPORTADA") == 1);
}

// ---- the workspace -------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::montaTela()
{
    auto *raiz = new QVBoxLayout(Panel_Client);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    linha->addWidget(Combo_Empresa, 2);
    // Choosing a company searches at once, in whichever tab is open. The box itself was created in
    // the constructor, before this method, and is just placed here.
    Combo_Empresa->OnCloseUp = [this](QObject *, int) { btnLocalizaClick(Combo_Empresa); };
    ComboCampo = new TComboBox(Panel_Client);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    ComboCampo->SetItems(pesquisa_nota_entrada::campos());
    ComboCampo->OnCloseUp = [this](QObject *, int) { ComboCampoCloseUp(); };
    ComboOperador = new TComboBox(Panel_Client);
    ComboOperador->setObjectName(QStringLiteral("ComboOperador"));
    ComboOperador->SetItems(pesquisa_nota_entrada::operadores());
    // The same starting operator that ComboCampoCloseUp returns to. It is a position in the list
    // of operators, so reordering that list changes the default.
    ComboOperador->SetItemIndex(3);
    ComboOperador->OnCloseUp = [this](QObject *, int) { foca(Word_Search); };
    Word_Search = new TEdit(Panel_Client);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(280);
    // Names are stored in upper case: the content is typed so.
    Word_Search->SetCharCase(TEditCharCase::ecUpperCase);
    // textChanged also fires when code sets the text. A key placed here by
    // btnPosicinarInconcistenciaClick therefore disables the filters just as a typed one does, and
    // they are enabled again when the old text comes back.
    QObject::connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    Word_Search->OnExit = [this](QObject *) { Word_SearchExit(); };
    // Enter in the content searches, before the form's Enter moves the focus on.
    Word_Search->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_RETURN && btnLocaliza->isEnabled()) {
            // Setting the key to 0 marks it as used, so the form does not also treat this Enter as
            // a step to the next field.
            key = 0;
            btnLocalizaClick(Word_Search);
        }
    };
    btnPesquisaEmitente = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    btnPesquisaEmitente->setObjectName(QStringLiteral("btnPesquisaEmitente"));
    btnPesquisaEmitente->setToolTip(QStringLiteral("Pesquisar Emitente"));
    btnPesquisaEmitente->OnClick = [this](QObject *s) { btnPesquisaEmitenteClick(s); };
    lbEmitente = new TLabel(Panel_Client);
    lbEmitente->setObjectName(QStringLiteral("lbEmitente"));
    btnLocaliza = new TSpeedButton(Panel_Client, QStringLiteral("&Localiza"));
    btnLocaliza->setObjectName(QStringLiteral("btnLocaliza"));
    btnLocaliza->setToolTip(QStringLiteral("Localizar os registros de Notas Fiscais"));
    btnLocaliza->OnClick = [this](QObject *s) { btnLocalizaClick(s); };
    for (QWidget *w : std::initializer_list<QWidget *>{ComboCampo, ComboOperador, Word_Search, btnPesquisaEmitente, lbEmitente, btnLocaliza})
        linha->addWidget(w);
    linha->addStretch(1);
    BtneDoc = ToolBar1->AddButton(QStringLiteral("BtneDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    BtneDoc->OnClick = [this](QObject *s) { BtneDocClick(s); };
    ToolBar1->Reorder({B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, BtneDoc, B_Sair});

    pgPrincipal = new TPageControl(Panel_Client);
    pgPrincipal->setObjectName(QStringLiteral("pgPrincipal"));
    tsNotasEntrada = new TTabSheet(pgPrincipal, QStringLiteral("Notas de Entrada"));
    tsNotasEntrada->setObjectName(QStringLiteral("tsNotasEntrada"));
    tsImportacaoXML = new TTabSheet(pgPrincipal, QStringLiteral("Importação XML"));
    tsImportacaoXML->setObjectName(QStringLiteral("tsImportacaoXML"));
    tsMultiCte = new TTabSheet(pgPrincipal, QStringLiteral("Multi CTe"));
    tsMultiCte->setObjectName(QStringLiteral("tsMultiCte"));
    pgPrincipal->OnChange = [this](QObject *) { pgPrincipalChange(); };
    raiz->addWidget(pgPrincipal, 1);

    auto *notas = new QVBoxLayout(tsNotasEntrada);
    auto *periodo = new QHBoxLayout;
    notas->addLayout(periodo);
    lbPeriodoEntrada = new TLabel(tsNotasEntrada, QStringLiteral("Período Entrada"));
    DataInicialEd = new TEdit(tsNotasEntrada);
    DataInicialEd->setObjectName(QStringLiteral("DataInicialEd"));
    DataFinalEd = new TEdit(tsNotasEntrada);
    DataFinalEd->setObjectName(QStringLiteral("DataFinalEd"));
    for (TEdit *e : {DataInicialEd, DataFinalEd})
        e->setFixedWidth(90);
    btn_ExportaExcelNotaEntrada = new TSpeedButton(tsNotasEntrada, QStringLiteral("Exportar para Excel"));
    btn_ExportaExcelNotaEntrada->setObjectName(QStringLiteral("btn_ExportaExcelNotaEntrada"));
    btn_ExportaExcelNotaEntrada->OnClick = [this](QObject *s) { btn_ExportaExcelNotaEntradaClick(s); };
    periodo->addWidget(lbPeriodoEntrada);
    periodo->addWidget(DataInicialEd);
    periodo->addWidget(DataFinalEd);
    periodo->addStretch(1);
    periodo->addWidget(btn_ExportaExcelNotaEntrada);
    lbSituacao = new TLabel(tsNotasEntrada, QStringLiteral("Situação"));
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    notas->addWidget(lbSituacao);
    // The situation boxes sit at the left positions the legend gives them.
    pnlSituacoes = new QWidget(tsNotasEntrada);
    pnlSituacoes->setObjectName(QStringLiteral("pnlSituacoes"));
    pnlSituacoes->setFixedHeight(24);
    pnlSituacoes->setMinimumWidth(1200);
    notas->addWidget(pnlSituacoes);
    struct Caixa {
        TCheckBox **caixa;
        const char *nome, *legenda;
        int esquerda;
        bool marcada;
    };
    // Each row holds the address of the member to fill, so the loop can create the box and store
    // it in the form. The starting ticks must agree with the S and N values FormShow gives the
    // parameters, or the first list would not match the boxes shown. The captions are provisional:
    // CarregaLegenda replaces them with the texts of the database.
    const Caixa caixas[] = {
        {&CkbAbertas, "CkbAbertas", "* Abertas", 0, true},
        {&CkbAdvertencia, "CkbAdvertencia", "* Advertências", 120, true},
        {&CkbDivergentes, "CkbDivergentes", "* Divergentes", 270, true},
        {&CkbCanceladas, "CkbCanceladas", "* Canceladas", 420, false},
        {&CkbDenegadas, "CkbDenegadas", "* Denegadas", 570, false},
        {&ChkAgAnalise, "ChkAgAnalise", "* Ag. Análise", 720, true},
        {&ChkAnalisado, "ChkAnalisado", "* Analisado", 870, true},
        {&CkbFechadas, "CkbFechadas", "* Fechadas", 1079, false},
    };
    for (const Caixa &c : caixas) {
        *c.caixa = new TCheckBox(pnlSituacoes, QString::fromUtf8(c.legenda));
        (*c.caixa)->setObjectName(QString::fromLatin1(c.nome));
        (*c.caixa)->SetChecked(c.marcada);
        (*c.caixa)->setGeometry(c.esquerda, 0, 118, 22);
    }
    grd_NotasEntrada = new TcxGrid(tsNotasEntrada);
    grd_NotasEntrada->setObjectName(QStringLiteral("grd_NotasEntrada"));
    view_NotasEntrada = grd_NotasEntrada->AddView();
    view_NotasEntrada->setObjectName(QStringLiteral("view_NotasEntrada"));
    view_NotasEntrada->ReadOnly = true;
    // The last value says whether the column is shown. The three false ones, the situation letter,
    // the note's id and MDE, are columns of the view that the user does not see.
    const std::tuple<const char *, const char *, bool> colunas[] = {
        {"CODIGO_EMPRESA", "Emp.", true},
        {"CODIGO_MODELO_DOCUMENTO", "Mod.", true},
        {"ESPECIE", "Esp.", true},
        {"SERIE", "Série", true},
        {"NOTA_ENTRADA", "Documento", true},
        {"DESC_SITUACAO", "Situação", true},
        {"DESC_FORMA_EMISSAO", "Modo", true},
        {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", true},
        {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", true},
        {"NOME_CLIENTE_FORNECEDOR", "Razão Social", true},
        {"DATA_EMISSAO", "Emissão", true},
        {"DATA_ENTRADA", "Entrada", true},
        {"VALOR_TOTAL", "Valor Total", true},
        {"CHAVE_ACESSO_NFE", "Chave de Acesso", true},
        {"CRIACAO", "Criação", true},
        {"IMPORTADA_D", "Importada", true},
        {"SITUACAO", "", false},
        {"SEQUENCIAL_NOTA_ENTRADA", "", false},
        {"ULTIMO_EVENTO", "MDe", true},
        {"MDE", "", false},
        {"MULTICTE", "Multi Cte", true},
    };
    for (const auto &[campoGrade, titulo, visivel] : colunas)
        view_NotasEntrada->AddColumn(QString::fromLatin1(campoGrade), QString::fromUtf8(titulo), 80).Visible = visivel;
    // Each row in its situation's legend colour, the selected one white on navy.
    view_NotasEntrada->TextColor = [this](TDataSet *ds, int registro) {
        // Reads the value of the row being painted by its index, without moving the dataset's
        // cursor, which would set off AfterScroll for each painted row. coresSituacao is filled by
        // CarregaLegenda; until then, or for a letter it does not know, the text is black.
        const QString situacao = ds->rowValue(registro, ds->FieldByName(QStringLiteral("SITUACAO"))->Index()).toString();
        return coresSituacao.value(situacao, clr::clBlack);
    };
    view_NotasEntrada->SelectedColor = clr::clNavy;
    view_NotasEntrada->SelectedText = clr::clWhite;
    // The manifest history of the notes that have one.
    TcxGridDBColumn &mde = view_NotasEntrada->Columns[size_t(view_NotasEntrada->ColumnIndex(QStringLiteral("ULTIMO_EVENTO")))];
    mde.ButtonVisible = [](TDataSet *ds, int registro) {
        // The button needs one of two texts: "Sim" in IMPORTADA_D or "Sim/Confirmado" in MDE. Both
        // are compared literally with what the list's SQL gives, so a change of wording there
        // makes the buttons disappear.
        return ds->rowValue(registro, ds->FieldByName(QStringLiteral("IMPORTADA_D"))->Index()).toString() == QLatin1String("Sim")
               || ds->rowValue(registro, ds->FieldByName(QStringLiteral("MDE"))->Index()).toString() == QLatin1String("Sim/Confirmado");
    };
    mde.ButtonHint = QStringLiteral("Histórico de Manifesto");
    view_NotasEntrada->ColumnsChanged();
    view_NotasEntrada->SetDataSource(DS_Nota_Entrada);
    view_NotasEntrada->OnDblClick = [this](QObject *) { view_NotasEntradaDblClick(); };
    cxGridTV = view_NotasEntrada;
    notas->addWidget(grd_NotasEntrada, 1);

    montaAbasXmlEMultiCte();
    montaMenus();
}

void TF_Nota_Entrada_Novo::montaAbasXmlEMultiCte()
{
    // Creates a period line and stores the widgets through the references, so one helper serves
    // both tabs. The layout returned has no owner yet; the caller must add it to the tab's layout,
    // and may add more widgets to it first or later.
    auto periodo = [](QWidget *aba, TLabel *&rotulo, TEdit *&inicial, TEdit *&final, const char *nomeRotulo, const char *nomeInicial, const char *nomeFinal) {
        auto *l = new QHBoxLayout;
        rotulo = new TLabel(aba, QStringLiteral("Período Emissão"));
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        inicial = new TEdit(aba);
        inicial->setObjectName(QString::fromLatin1(nomeInicial));
        final = new TEdit(aba);
        final->setObjectName(QString::fromLatin1(nomeFinal));
        for (TEdit *e : {inicial, final})
            e->setFixedWidth(90);
        l->addWidget(rotulo);
        l->addWidget(inicial);
        l->addWidget(final);
        return l;
    };
    auto *xml = new QVBoxLayout(tsImportacaoXML);
    QHBoxLayout *topo = periodo(tsImportacaoXML, lbPeriodoEmissao, cxDataInicial, cxDataFinal, "lbPeriodoEmissao", "cxDataInicial", "cxDataFinal");
    xml->addLayout(topo);
    auto botao = [this](const char *nome, const char *caption) {
        auto *b = new TSpeedButton(tsImportacaoXML, QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos");
    b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção");
    btnExportaExcel = botao("btnExportaExcel", "Exportar para Excel");
    b_Exporta_Xml = botao("b_Exporta_Xml", "Exportar XML em pasta local");
    b_SelecionarTodos->OnClick = [this](QObject *) { MarcaTodosXML(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { MarcaTodosXML(0); };
    b_InverterSelecao->OnClick = [this](QObject *) { InverteSelecaoXML(); };
    btnExportaExcel->OnClick = [this](QObject *s) { btnExportaExcelClick(s); };
    topo->addStretch(1);
    for (TSpeedButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel, b_Exporta_Xml})
        topo->addWidget(b);
    // Must run before the next line, which places the SpeedButton3 it creates.
    montaCargaManual();
    topo->addWidget(SpeedButton3);

    // Created without a text, like Q_MultiCTE further down. localizaOutraAba refuses to open a
    // list whose original text is blank, so the screens can be built in any order before a text is
    // there.
    Q_ImportaXML = NovaQuery(this, QStringLiteral("Q_ImportaXML"), QString());
    // The ticks in the Check column are made by editing and posting rows. With cached updates they
    // stay in the dataset and no statement is sent for them.
    Q_ImportaXML->SetCachedUpdates(true);
    DS_ImportaXML = new TDataSource(this);
    DS_ImportaXML->SetDataSet(Q_ImportaXML);
    grd_ImportacaoXml = new TcxGrid(tsImportacaoXML);
    grd_ImportacaoXml->setObjectName(QStringLiteral("grd_ImportacaoXml"));
    view_ImportacaoXml = AddBandedView(grd_ImportacaoXml);
    view_ImportacaoXml->setObjectName(QStringLiteral("view_ImportacaoXml"));
    TcxGridDBColumn &marca = view_ImportacaoXml->AddColumn(QStringLiteral("Check"), QString(), 30);
    marca.CheckBox = true;
    view_ImportacaoXml->ColumnsChanged();
    view_ImportacaoXml->SetDataSource(DS_ImportaXML);
    redtResultado = new TRichEdit(tsImportacaoXML);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    ProgressBar1 = new QProgressBar(tsImportacaoXML);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    xml->addWidget(grd_ImportacaoXml, 3);
    xml->addWidget(redtResultado, 1);
    xml->addWidget(ProgressBar1);

    auto *cte = new QVBoxLayout(tsMultiCte);
    QHBoxLayout *topoCte = periodo(tsMultiCte, lbPeriodoMultiCte, cxDataInicialMultiCTE, cxDataFinalMultiCTE, "lbPeriodoMultiCte", "cxDataInicialMultiCTE",
                                   "cxDataFinalMultiCTE");
    topoCte->addStretch(1);
    cte->addLayout(topoCte);
    Q_MultiCTE = NovaQuery(this, QStringLiteral("Q_MultiCTE"), QString());
    DS_MultiCTE = new TDataSource(this);
    DS_MultiCTE->SetDataSet(Q_MultiCTE);
    grd_MultiCTE = new TcxGrid(tsMultiCte);
    grd_MultiCTE->setObjectName(QStringLiteral("grd_MultiCTE"));
    view_MultiCTE = AddBandedView(grd_MultiCTE);
    view_MultiCTE->setObjectName(QStringLiteral("view_MultiCTE"));
    view_MultiCTE->ReadOnly = true;
    view_MultiCTE->SetDataSource(DS_MultiCTE);
    cte->addWidget(grd_MultiCTE, 1);
    // These two come last because they complete what was built above: montaMultiCte adds its
    // columns to view_MultiCTE and its buttons to the first line of the tab's layout.
    montaDocumentosRecebidos();
    montaMultiCte();
}

void TF_Nota_Entrada_Novo::montaMenus()
{
    ExecutaConsulta1 = PopupMenu1->Add(QStringLiteral("Executa Consulta"), QStringLiteral("F9"));
    eDoc1 = PopupMenu1->Add(QStringLiteral("eDoc"));
    eDoc1->OnClick = [this](QObject *s) { BtneDocClick(s); };
    ImportaXML1 = PopupMenu1->Add(QStringLiteral("Importa XML"));
    ImportaXML1->OnClick = [this](QObject *s) { btnLocalizaClick(s); };
    PopupMenu1->AttachTo(view_NotasEntrada);
    PopupMenu2 = new TPopupMenu(this);
    Sair2 = PopupMenu2->Add(QStringLiteral("&Sair"), QStringLiteral("Esc"));
    Sair2->OnClick = [this](QObject *s) { B_SairClick(s); };
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar"), QStringLiteral("F3"));
}

void TF_Nota_Entrada_Novo::EscreveResultado(const QString &texto, const QColor &cor, bool negrito)
{
    // Colour and weight are set before the line is added, since they apply to the text inserted
    // from then on. Each line thus needs its own call with its own colour.
    redtResultado->SetSelColor(cor);
    redtResultado->SetSelBold(negrito);
    redtResultado->AddLine(texto);
    redtResultado->moveCursor(QTextCursor::End);
    redtResultado->ensureCursorVisible();
    redtResultado->repaint();
    // Lets the window draw the new line during a long import, but it also handles waiting clicks
    // and keys. A caller must be ready for another action of this form to run before the call
    // returns.
    QCoreApplication::processEvents();
}

QString TF_Nota_Entrada_Novo::VerificaSituacaoXML(const QString &situacao) const
{
    // An empty answer means that the operation may go on; any other is the message to show. The
    // comparison ignores case, so "Cancelada" is caught too.
    return situacao.toUpper() == QLatin1String("CANCELADA") ? QStringLiteral("Operação não permitida, a Nota está Cancelada.") : QString();
}

void TF_Nota_Entrada_Novo::posicionaSituacoes(double empresa)
{
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_NotaEntradaParametro->Open();
    // With the divergence console in use, the two analysis boxes at 720 and 870 are shown and the
    // closed box stands at 1079. Without it they are hidden and the closed box moves left to 897,
    // which narrows the gap they leave. The parameter query stays open for the caller to close.
    const bool console = Q_NotaEntradaParametro->FieldByName(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))->AsInteger() == 1;
    CkbFechadas->move(console ? 1079 : 897, CkbFechadas->y());
    ChkAgAnalise->setVisible(console);
    ChkAnalisado->setVisible(console);
}

void TF_Nota_Entrada_Novo::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    vAtivaCadNotaEntrada = true;
    if (ValorConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")).toDouble() != 0) {
        SQLOriginalNotaEntrada = Q_Nota_Entrada->SQL.Text();
        SQLOriginalImportaXML = Q_ImportaXML->SQL.Text();
        SQLOriginalMultiCTE = Q_MultiCTE->SQL.Text();
        telaChamadaNotaEntrada = false;
        MainTable = Q_Nota_Entrada;
        auto *d = CreateForm<TF_Nota_Entrada_Detalhe_Novo>(this);
        // The detail is bound to the notes before it is published in F_Nota_Entrada_Detalhe_Novo,
        // so code that reaches it through detalhe() finds it ready.
        d->LigaNota(DS_Nota_Entrada);
        F_Nota_Entrada_Detalhe_Novo = d;
        criaDadosXml();
    } else {
        // The flag makes FormShow and FormDestroy return at once, as there is no detail to work
        // with. The close is queued and not called directly: the form is still being created, and
        // it closes when control is back in the event loop.
        vAtivaCadNotaEntrada = false;
        MessageBox(QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de Entrada "
                                  "Unificada\" nas Configurações do Sistema!\" "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    }
    const double selecionada = EmpresaSelecionada();
    // The company box normally has no value this early, so the layout follows the current company.
    posicionaSituacoes(selecionada > 0 ? selecionada : EmpresaAtual().toDouble());
    Q_Empresa->Close();
    Q_NotaEntradaParametro->Close();
}

void TF_Nota_Entrada_Novo::CarregaLegenda()
{
    const std::tuple<TCheckBox *, const char *, const char *> caixas[] = {
        {CkbAbertas, "D", "A"},     {CkbAdvertencia, "V", "V"}, {CkbDivergentes, "I", "D"}, {CkbCanceladas, "C", "C"},
        {CkbDenegadas, "R", "R"},   {CkbFechadas, "F", "F"},    {ChkAgAnalise, "O", "O"},   {ChkAnalisado, "L", "L"},
    };
    db::Connection &conexao = Q_Nota_Entrada->database()->connection();
    for (const auto &[caixa, codigo, letra] : caixas) {
        // SITUACAO goes in as the code and comes back as the caption, so it is passed as an output
        // parameter with a value; COR_LABEL only comes out.
        db::ParamList p{db::Param{QStringLiteral("SITUACAO"), QString::fromLatin1(codigo), true}, db::Param{QStringLiteral("COR_LABEL"), QVariant(), true}};
        const db::ExecResult r = conexao.execute(QStringLiteral("BEGIN NOVRA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;"), p);
        caixa->setText(r.outParams.value(QStringLiteral("SITUACAO")).toString());
        const QColor cor = StringToColor(r.outParams.value(QStringLiteral("COR_LABEL")).toString());
        QPalette paleta = caixa->palette();
        // Both palette roles are set because it depends on the style which of them draws the
        // caption of a check box.
        paleta.setColor(QPalette::WindowText, cor);
        paleta.setColor(QPalette::ButtonText, cor);
        caixa->setPalette(paleta);
        coresSituacao.insert(QString::fromLatin1(letra), cor);
    }
}

void TF_Nota_Entrada_Novo::FormShow()
{
    if (!vAtivaCadNotaEntrada)
        return;
    TWaitCursor espera;
    // Selecting the tab would start a search through pgPrincipalChange, and the dates, the company
    // and the other parameters are not set yet. The flag holds that search back.
    m_mostrando = true;
    pgPrincipal->SetActivePage(tsNotasEntrada);
    m_mostrando = false;
    lbEmitente->setVisible(false);
    btnPesquisaEmitente->setVisible(false);
    Word_Search->setFixedWidth(280);
    const QDate hoje = DataHoraServidor().date();
    // The notes begin with the last 60 days, the other two tabs with today alone. The same 60 days
    // are set in the query's parameters below, so the edits and the first list agree.
    DataInicialEd->setText(hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    DataFinalEd->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    for (TEdit *e : {cxDataInicial, cxDataFinal, cxDataInicialMultiCTE, cxDataFinalMultiCTE})
        e->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    ComboCampo->SetItemIndex(pesquisa_nota_entrada::Documento);
    Q_ConfigNovra->Close();
    Q_ConfigNovra->Open();
    vCalculoFaturamento = Q_ConfigNovra->FieldByName(QStringLiteral("CALCULO_FATURAMENTO"))->AsString();
    CarregaLegenda();
    v_ExibeMensagem = true;
    Q_Empresa->Close();
    Q_Empresa->Open();
    // The box must read its list again after Q_Empresa is reopened and before the key is set, or
    // the key would be looked for among the old rows.
    Combo_Empresa->reloadList();
    Combo_Empresa->SetKeyValue(EmpresaAtual());
    TQuery *q = Q_Nota_Entrada;
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    // These values mirror the starting ticks given in montaTela. They and the other parameters
    // have to be in place before the base class's FormShow, after which the query's rows are used
    // below.
    for (const char *s : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO"})
        q->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    for (const char *s : {"FECHADA", "CANCELADA", "DENEGADA"})
        q->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("N"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(hoje.addDays(-60), QTime(0, 0)));
    q->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateTime(hoje, QTime(0, 0)));
    TF_EntryGrid2::FormShow();
    ajustaColunas();
    // A session setting: no commit, since an importer's transaction may be open.
    q->database()->connection().execute(QStringLiteral("BEGIN Novra_mat.pkg_nota_entrada.set_nota_suprimento(1); END;"), {});
    qryFluxoEntrada->Close();
    // The entry flow comes from the company of the first note listed, or from the current company
    // if the list is empty. It is not read again when another company is chosen.
    qryFluxoEntrada->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(q->IsEmpty() ? EmpresaAtual() : valor(q, "CODIGO_EMPRESA"));
    qryFluxoEntrada->Open();
    vFluxoEntrada = qryFluxoEntrada->IsEmpty() ? QString() : qryFluxoEntrada->Fields(0)->AsString();
    v_AprovacaoTituloPagar = false;
    auto p = consulta(QStringLiteral("SELECT /*PRG#1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0)\n"
                                     "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                      {{QStringLiteral("E"), EmpresaAtual()}});
    // Without a parameter row the three values are 0, so the rules treat electronic invoicing as
    // not in use, and the Multi CTe tab stays hidden.
    utiliza_nfe = p->IsEmpty() ? 0 : p->Fields(0)->AsInteger();
    tipo_ambiente = p->IsEmpty() ? 0 : p->Fields(1)->AsInteger();
    tipo_emissor = p->IsEmpty() ? 0 : p->Fields(2)->AsInteger();
    tsMultiCte->SetTabVisible(!p->IsEmpty() && p->Fields(3)->AsInteger() == 1);
}

void TF_Nota_Entrada_Novo::FormDestroy()
{
    // Runs once, whether it was called by the form's closing or by the destructor, and not at all
    // if the screen was never activated. The flag is set before the work, so a failure halfway
    // does not lead to a second attempt.
    if (m_destruido || !vAtivaCadNotaEntrada)
        return;
    m_destruido = true;
    Q_Nota_Entrada->Close();
    try {
        Q_Nota_Entrada->database()->connection().execute(QStringLiteral("BEGIN Novra_mat.pkg_nota_entrada.set_nota_suprimento(0); END;"), {});
    } catch (...) {
        // The connection may be gone with the host; the setting goes with its session.
    }
    // The detail is deleted only if this form is its parent; one that belongs to another owner is
    // left to that owner. Clearing the pointer makes detalhe() return null afterwards, which the
    // rules allow for.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->parent() == this) {
        delete F_Nota_Entrada_Detalhe_Novo;
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    }
}

void TF_Nota_Entrada_Novo::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    // A note needs one company, so '<Todas>' is not accepted. The current company is put in the
    // box for the user to confirm, and the button has to be pressed again.
    if (EmpresaSelecionada() == 0) {
        MessageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Combo_Empresa->SetKeyValue(EmpresaAtual());
        foca(Combo_Empresa);
        return;
    }
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // Undoes what an earlier edit or post left disabled. For a new note the company and both dates
    // can be changed.
    d->DBEdit5->setEnabled(true);
    SetColor(d->DBEdit5, clr::clWindow);
    d->b_empresa->setEnabled(true);
    d->DBDateEdit1->setEnabled(true);
    d->dbDataEmissao->setEnabled(true);
    TQuery *q = Q_Nota_Entrada;
    d->NovoRegistro(q);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    // The company of an existing note is fixed, and so is the date in DBDateEdit1. Both are
    // switched before the detail is opened.
    d->DBEdit5->setEnabled(false);
    SetColor(d->DBEdit5, clr::clMenu);
    d->b_empresa->setEnabled(false);
    d->DBDateEdit1->setEnabled(false);
    d->PageControl1->SetActivePage(d->TabSheetItens);
    // Starts the edit with clean marks: otherwise a note edited after an XML import would skip the
    // issuer check, and a divergence of the note before would still count.
    NotaImportadaXML = false;
    encontrouDivergencia = false;
    geraCustoMedio = false;
    // Puts the detail on the client's side for a return and on the supplier's side for the rest,
    // before the record is opened.
    d->HabilitaFornecedorOuCliente(numero(Q_Nota_Entrada, "DEVOLUCAO") == 1 ? 1 : 0);
    TQuery *q = Q_Nota_Entrada;
    d->AlteraRegistro(q);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    TQuery *q = Q_Nota_Entrada;
    detalhe()->ExcluiRegistro(q);
}

void TF_Nota_Entrada_Novo::BtneDocClick(QObject *)
{
    // Needs a current row linked to an electronic document; the three cases, list closed, list
    // empty and no link, share one message.
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->IsEmpty() || campo(Q_Nota_Entrada, "ID_NOTA_FISCAL")->IsNull()) {
        MessageBox(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int id = campo(Q_Nota_Entrada, "ID_NOTA_FISCAL")->AsInteger();
    F_eDoc = CreateForm<TF_eDoc>(this);
    try {
        F_eDoc->gerenciarNFe(id);
    } catch (...) {
        delete F_eDoc;
        F_eDoc = nullptr;
        throw;
    }
    delete F_eDoc;
    F_eDoc = nullptr;
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->Open();
}

void TF_Nota_Entrada_Novo::b_cancela_notaClick(QObject *)
{
    TQuery *q = Q_Nota_Entrada;
    // With no current note the key is null. The query below then finds nothing, and the null is
    // caught just before the confirmation, so the package is not called without a note.
    const QVariant chave = q->Active() && !q->IsEmpty() ? valor(q, "SEQUENCIAL_NOTA_ENTRADA") : QVariant();
    auto e = consulta(QStringLiteral("SELECT /*PRG #1753*/ EMITENTE FROM NOVRA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :S"), {{QStringLiteral("S"), chave}});
    // A missing row or a null issuer counts as 1, so the next test, which looks for 0, does not
    // stop such a note.
    const int emitente = e->IsEmpty() || e->Fields(0)->IsNull() ? 1 : e->Fields(0)->AsInteger();
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && emitente == 0) {
        MessageBox(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Novra."), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (chave.isNull()
        || MessageBox(QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The package's writes and their commit are one unit: a failure leaves nothing pending.
    TDatabase *db = q->database();
    UnidadeTrabalho unidade(db, QStringLiteral("CANCELA_NOTA_ENTRADA"));
    // The package is called before confirma(), and an exception between the two leaves the unit
    // unconfirmed. The list is reopened after that, on the same note.
    db->connection().execute(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.CANCELA_NOTA_SUPRIMENTOS(:S); END;"), {db::Param{QStringLiteral("S"), chave}});
    unidade.confirma();
    ReabreMantendoPosicao(q, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
}

// ---- the search line -----------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::ComboCampoCloseUp()
{
    // Clearing the text also sets off Word_SearchChange, which enables the filters again after a
    // search by key. If the text was already empty no signal comes, but then the filters were not
    // disabled either.
    Word_Search->clear();
    lbEmitente->clear();
    const bool codigo = ComboCampo->ItemIndex() == pesquisa_nota_entrada::CodigoEmitente;
    lbEmitente->setVisible(codigo);
    btnPesquisaEmitente->setVisible(codigo);
    // For the issuer's code the field shrinks from 280 to 50, which makes room for the search
    // button and the issuer's name.
    Word_Search->setFixedWidth(codigo ? 50 : 280);
    ComboOperador->SetItemIndex(ComboCampo->ItemIndex() == pesquisa_nota_entrada::NomeEmitente ? 0 : 3);
    foca(Word_Search);
}

void TF_Nota_Entrada_Novo::Word_SearchChange()
{
    // A search by key ignores the period and the situations, so those controls are disabled to
    // show it. The condition is the same as porChave in the two searches; if one changes, the
    // others must follow.
    const bool porChave = !Word_Search->text().trimmed().isEmpty() && ComboCampo->ItemIndex() == pesquisa_nota_entrada::ChaveAcesso;
    for (QWidget *w : std::initializer_list<QWidget *>{CkbAbertas, CkbDivergentes, CkbFechadas, CkbAdvertencia, CkbCanceladas, CkbDenegadas,
                                                       DataInicialEd, DataFinalEd, cxDataInicial, cxDataFinal, cxDataInicialMultiCTE,
                                                       cxDataFinalMultiCTE, lbPeriodoEmissao, lbSituacao, lbPeriodoEntrada, lbPeriodoMultiCte})
        w->setEnabled(!porChave);
}

void TF_Nota_Entrada_Novo::Word_SearchExit()
{
    if (ComboCampo->ItemIndex() != pesquisa_nota_entrada::CodigoEmitente)
        return;
    const QString texto = Word_Search->text().trimmed();
    if (texto.isEmpty()) {
        lbEmitente->clear();
        return;
    }
    bool ok = false;
    const double codigo = texto.toDouble(&ok);
    // A text that is no number is looked up as -1, so the label goes blank unless a supplier has
    // that code. The text itself stays for the user to correct.
    auto f = consulta(QStringLiteral("SELECT RAZAO_SOCIAL FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C"), {{QStringLiteral("C"), ok ? codigo : -1.0}});
    lbEmitente->setText(f->IsEmpty() ? QString() : f->Fields(0)->AsString());
}

void TF_Nota_Entrada_Novo::btnLocalizaClick(QObject *sender)
{
    // One button, the Enter key, the company box and the tab change all come here, and the active
    // tab decides which list is searched.
    if (pgPrincipal->ActivePage() != tsNotasEntrada) {
        localizaOutraAba(sender, pgPrincipal->ActivePage() == tsImportacaoXML);
        return;
    }
    TWaitCursor espera;
    TQuery *q = Q_Nota_Entrada;
    // Closed before the criterion is checked, so an invalid one leaves the list empty and not with
    // rows that do not belong to what is typed.
    q->Close();
    const int campoPesquisa = ComboCampo->ItemIndex();
    const pesquisa_nota_entrada::Criterio c = pesquisa_nota_entrada::monta(campoPesquisa, ComboOperador->Text(), Word_Search->text(),
                                                                          pesquisa_nota_entrada::colunaNotas(campoPesquisa));
    if (!c.valido) {
        MessageBox(c.mensagem, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        foca(Word_Search);
        return;
    }
    // The designed text, with the criterion when there is one. It is set only when it differs
    // from the one the list was last opened from (the open switches its blocks in the text): the
    // same search keeps its text and its prepared statement.
    QString texto = SQLOriginalNotaEntrada;
    if (!c.condicao.isEmpty())
        texto.replace(QStringLiteral("/*FILTRO*/"), c.condicao);
    if (texto != textoBaseNotaEntrada || q->SQL.Text() != textoAbertoNotaEntrada) {
        // Parameters keep their values across the new text.
        QVariantMap valores;
        // The values are copied by name before the text is replaced and given back to the names
        // the new text still has. PESQUISA, for one, exists only in a text with a criterion and is
        // simply left out otherwise.
        for (int i = 0; i < q->Params.Count(); ++i)
            valores.insert(q->Params.Items(i)->Name(), q->Params.Items(i)->Value());
        q->SQL.SetText(texto);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (TParam *p = q->Params.FindParam(it.key()))
                p->SetValue(it.value());
        textoBaseNotaEntrada = texto;
    }
    // The parameter is part of the condition's text, so it is bound only when there is a
    // condition.
    if (!c.condicao.isEmpty())
        q->ParamByName(QStringLiteral("PESQUISA"))->SetValue(c.valor);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    // A search by access key drops the period and asks for each situation, so the note is found
    // even if it is old or closed. The company filter still applies. An empty key does not count
    // as a search by key, so the normal filters remain.
    const bool porChave = campoPesquisa == pesquisa_nota_entrada::ChaveAcesso && !Word_Search->text().trimmed().isEmpty();
    q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(porChave ? 1 : 0);
    const std::pair<const char *, TCheckBox *> situacoes[] = {
        {"ABERTA", CkbAbertas},       {"DIVERGENTE", CkbDivergentes}, {"FECHADA", CkbFechadas},    {"ADVERTENCIA", CkbAdvertencia},
        {"CANCELADA", CkbCanceladas}, {"DENEGADA", CkbDenegadas},     {"AG_ANALISE", ChkAgAnalise}, {"ANALISADO", ChkAnalisado},
    };
    for (const auto &[parametro, caixa] : situacoes)
        q->ParamByName(QString::fromLatin1(parametro))->SetAsString(porChave || caixa->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Takes back an earlier request for one single note, which would otherwise win over the period
    // in Q_Nota_EntradaBeforeOpen.
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(diaDoPeriodo(DataInicialEd));
    q->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(diaDoPeriodo(DataFinalEd));
    q->Open();
    ajustaColunas();
}

void TF_Nota_Entrada_Novo::ajustaColunas()
{
    // Fitted once, in one update of the grid, to the rows on screen: measuring every row of a
    // long list would cost more than reading it. A hidden workspace has nothing to fit.
    if (!view_NotasEntrada->isVisible())
        return;
    view_NotasEntrada->setUpdatesEnabled(false);
    // In Qt a precision of 0 makes the fitting look at the visible rows alone. Updates are held
    // back until the columns have their widths, so the grid is drawn once.
    view_NotasEntrada->horizontalHeader()->setResizeContentsPrecision(0);
    view_NotasEntrada->resizeColumnsToContents();
    view_NotasEntrada->setUpdatesEnabled(true);
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(QObject *)
{
    foca(Word_Search);
    TF_PesquisaGlobal5Report *pesquisa = F_PesquisaGlobal5Report;
    if (!pesquisa)
        return;
    // The dialog is shared, so settings left by its last user are cleared first. If it does not
    // exist, nothing happens.
    pesquisa->ReiniciaParametros();
    // The dialog's tick column comes first in a search of several rows.
    pesquisa->parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.CGC \"CNPJ\"\n"
                                                      "  FROM NOVRA_MAT.FORNECEDOR F");
    pesquisa->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Counted from 0 with the tick column included: 1 is the supplier's code, which is returned,
    // and 2 the name, which is searched first. A column added to the SELECT shifts both.
    pesquisa->parametrosPesquisa.ResultField = 1;
    pesquisa->parametrosPesquisa.DefaultField = 2;
    const std::unique_ptr<QStringList> escolhidos = pesquisa->Open();
    if (!escolhidos || escolhidos->isEmpty())
        return;
    // Several rows can be ticked, but the first one is used. Setting the text does not leave the
    // field, so Word_SearchExit is called here to show the issuer's name.
    Word_Search->setText(escolhidos->first());
    Word_SearchExit();
}

void TF_Nota_Entrada_Novo::pgPrincipalChange()
{
    const bool notas = pgPrincipal->ActivePage() == tsNotasEntrada;
    // The commands for notes make sense on the notes tab alone; there NO_Insert and NO_Delete can
    // still hold back New and Delete. The menu items copy the state of their buttons, so they have
    // to be set after them.
    B_Novo->setEnabled(notas && !NO_Insert);
    B_Altera->setEnabled(notas);
    B_Exclui->setEnabled(notas && !NO_Delete);
    B_Filtro->setEnabled(notas);
    BtneDoc->setEnabled(notas);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Filtro1->setEnabled(B_Filtro->isEnabled());
    // The buttons are updated even while the form is being shown; it is the search that waits,
    // because FormShow has not set the parameters yet.
    if (m_mostrando)
        return;
    const bool xml = pgPrincipal->ActivePage() == tsImportacaoXML;
    // A loaded list of received documents is kept when the tab is entered again.
    if (!xml || !Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty())
        btnLocalizaClick(pgPrincipal);
}

void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick()
{
    // Tests the button so that a double click can do no more than the button itself, for instance
    // where editing was disabled.
    if (B_Altera->isEnabled() && Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty())
        B_Altera->Click();
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(QObject *)
{
    if (Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty())
        ExportaGridExcel(view_NotasEntrada);
}

void TF_Nota_Entrada_Novo::btnExportaExcelClick(QObject *)
{
    if (Q_ImportaXML->Active() && !Q_ImportaXML->IsEmpty())
        ExportaGridExcel(view_ImportacaoXml);
}

void TF_Nota_Entrada_Novo::percorreXML(const std::function<QVariant(const QVariant &)> &novoValor)
{
    MarcaLinhas(Q_ImportaXML, QStringLiteral("Check"), novoValor);
}

void MarcaLinhas(TQuery *q, const QString &campo, const std::function<QVariant(const QVariant &)> &novoValor)
{
    if (!q->Active())
        return;
    // The walk moves the cursor over the whole dataset, so the grid is cut off meanwhile and the
    // current row is kept to be restored. Both are put right on failure as well: without
    // EnableControls the grid would stay frozen.
    q->DisableControls();
    const int linha = q->RecNo();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            // Each row goes through its own Edit and Post, so rows done before a failure keep
            // their new value. novoValor receives the present value, which lets one loop serve
            // both setting and inverting.
            q->Edit();
            TField *f = q->FieldByName(campo);
            f->SetValue(novoValor(f->Value()));
            q->Post();
        }
    } catch (...) {
        q->SetRecNo(linha);
        q->EnableControls();
        throw;
    }
    q->SetRecNo(linha);
    q->EnableControls();
}

void TF_Nota_Entrada_Novo::MarcaTodosXML(int valor)
{
    percorreXML([valor](const QVariant &) { return QVariant(valor); });
}

void TF_Nota_Entrada_Novo::InverteSelecaoXML()
{
    // Anything that is not 1, a null included, becomes 1, and a 1 becomes 0. A row never ticked is
    // thus ticked by the first inversion.
    percorreXML([](const QVariant &atual) { return QVariant(atual.toInt() != 1 ? 1 : 0); });
}

int TF_Nota_Entrada_Novo::QuantidadeXMLSelecionados() const
{
    TQuery *q = Q_ImportaXML;
    if (!q->Active())
        return 0;
    // Reads the rows by index, so the count moves neither the cursor nor the grid. Rows whose tick
    // is null count as not selected.
    const int indice = q->FieldByName(QStringLiteral("Check"))->Index();
    int n = 0;
    for (int r = 0; r < q->rowCount(); ++r)
        n += q->rowValue(r, indice).toInt() == 1 ? 1 : 0;
    return n;
}

void TF_Nota_Entrada_Novo::localizaOutraAba(QObject *sender, bool importaXml)
{
    // Unlike the notes, these two lists are not searched with '<Todas>'. The current company is
    // put in the box and the user has to search again.
    if (EmpresaSelecionada() == 0) {
        MessageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Combo_Empresa->SetKeyValue(EmpresaAtual());
        foca(Combo_Empresa);
        return;
    }
    TWaitCursor espera;
    TQuery *q = importaXml ? Q_ImportaXML : Q_MultiCTE;
    const QString original = importaXml ? SQLOriginalImportaXML : SQLOriginalMultiCTE;
    // The log of results is wiped when a control of the screen started the search. A call with no
    // sender, or with the form itself, keeps it, so code that refreshes the list after an import
    // does not erase its messages.
    if (importaXml && sender && sender != this)
        redtResultado->Clear();
    q->Close();
    // The lists themselves come with the received-documents and multi-CT-e screens.
    if (original.trimmed().isEmpty())
        return;
    const int campoPesquisa = ComboCampo->ItemIndex();
    const pesquisa_nota_entrada::Criterio c =
        pesquisa_nota_entrada::monta(campoPesquisa, ComboOperador->Text(), Word_Search->text(),
                                     importaXml ? pesquisa_nota_entrada::colunaImportaXML(campoPesquisa) : pesquisa_nota_entrada::colunaMultiCTe(campoPesquisa));
    if (!c.valido) {
        MessageBox(c.mensagem, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        foca(Word_Search);
        return;
    }
    QString texto = original;
    // Both remove and replace act on each mark in the text, which matters for the Multi CTe list:
    // it has one in each half of its UNION ALL, and both halves must be filtered. PESQUISA then
    // stands twice in the text and is bound once by name.
    q->SQL.SetText(c.condicao.isEmpty() ? texto.remove(QStringLiteral("/*FILTRO*/")) : texto.replace(QStringLiteral("/*FILTRO*/"), c.condicao));
    if (!c.condicao.isEmpty())
        q->ParamByName(QStringLiteral("PESQUISA"))->SetValue(c.valor);
    if (importaXml)
        q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaSelecionada());
    // As in the notes, a filled key drops the period. The parameter is sent in either case because
    // the text tests it itself, instead of having blocks switched.
    const bool porChave = campoPesquisa == pesquisa_nota_entrada::ChaveAcesso && !Word_Search->text().trimmed().isEmpty();
    q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(porChave ? 1 : 0);
    // Each tab has its own pair of dates, and the lower-case names are those used in the lists'
    // texts. A text that is no date counts as today, through diaDoPeriodo.
    q->ParamByName(QStringLiteral("data_inicial"))->SetAsDateTime(diaDoPeriodo(importaXml ? cxDataInicial : cxDataInicialMultiCTE));
    q->ParamByName(QStringLiteral("data_final"))->SetAsDateTime(diaDoPeriodo(importaXml ? cxDataFinal : cxDataFinalMultiCTE));
    q->Open();
    TcxGridDBTableView *v = importaXml ? view_ImportacaoXml : view_MultiCTE;
    v->resizeColumnsToContents();
    foca(v);
}
