/*
 * Prints freight bills and cargo manifests at fixed row and column positions on text printers that
 * the list form owns. For bills, ImprimeFretesCTRC walks the given ids, moves the list's own query
 * to each and lets imprimeFrete lay out that row. For manifests, ImprimeConferenciaManifesto runs
 * a query with one row per invoice item, ImprimeManifestoCarga pages through it, and the bill's
 * manifests are marked printed afterwards. Both paths open the printer before writing, close it at
 * the end and discard the report on an exception. A static initialiser hands these entry points to
 * the list's action table.
 */
#include "transport/freight/U_Fretes_CTRC_Impressao.h"

#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "transport/freight/U_ManifestoCarga.h"
#include "vcl/Dialogs.h"

namespace {

const TFonteSet kComp12(TFonte::comp12);
const TFonteSet kComp17(TFonte::comp17);
const TFonteSet kComp20(TFonte::comp20);

QString texto(TDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsString(); }
double numero(TDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
QString formato(TDataSet *ds, const char *campo, const char *mascara)
{
    return FormatFloat(QString::fromLatin1(mascara), numero(ds, campo)).trimmed();
}

// The city of the company chosen in the list.
QString cidadeEmpresaLista(TF_Fretes_CTRC *lista)
{
    return BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("CIDADE"), QStringLiteral("CODIGO_EMPRESA"), QString(), lista->EmpresaSelecionada())
        .toString();
}

// The lines of one party's block. nome is filled by propriedade alone and imprimeParte does not
// print it: imprimeFrete takes the party's name straight from the bill.
struct Parte {
    QString nome, endereco, cidade, uf, documento, inscricao;
};

// A rural property as a party: its name, city and state, its CNPJ (else the owner's document)
// and its producer inscription.
Parte propriedade(const QVariant &id)
{
    // The owner is joined with LEFT JOIN, so a property without a matching entity still prints;
    // only the fallback document is then missing.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 14960*/ P.DESCRICAO, P.CIDADE, P.UF, NVL(P.CNPJ_PROPRIEDADE, E.CNPJ_CPF) DOCUMENTO, P.INSCRICAO_PRODUTOR\n"
        "  FROM NOVRA_PEC.PROPRIEDADE_RURAL P LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetValue(id);
    q->Open();
    Parte p;
    // An unknown id, or a null one, which no SQL equality matches, gives a block of empty texts
    // instead of an error.
    if (q->IsEmpty())
        return p;
    p.nome = texto(q.get(), "DESCRICAO");
    p.cidade = texto(q.get(), "CIDADE");
    p.uf = texto(q.get(), "UF");
    p.documento = texto(q.get(), "DOCUMENTO");
    p.inscricao = texto(q.get(), "INSCRICAO_PRODUTOR");
    return p;
}

// Picks the source of the sender's block: the rural property when the bill flags one, otherwise
// the entity columns the list query already carries. The property query brings no street address,
// so the property's name goes on the address line.
Parte remetente(TDataSet *f)
{
    if (f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"))->AsInteger() == 1) {
        Parte p = propriedade(f->FieldByName(QStringLiteral("ID_PROPRIEDADE_REMETENTE"))->Value());
        p.endereco = p.nome;
        return p;
    }
    return Parte{QString(), texto(f, "END_REMETENTE"), texto(f, "CID_REMETENTE"), texto(f, "UF_REMETENTE"), texto(f, "CPF_CNPJ_REMETENTE"),
                 texto(f, "RG_INSC_REMETENTE")};
}

// The stored address texts, each replaced when empty by the entity's or the rural property's.
Parte destinatario(TDataSet *f)
{
    const bool rural = f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"))->AsInteger() == 1;
    // The property is looked up only when the flag is 1; otherwise prop stays empty and is not
    // read below.
    const Parte prop = rural ? propriedade(f->FieldByName(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"))->Value()) : Parte();
    // Blanks count as empty when choosing, but a stored text that is kept goes out untrimmed.
    auto ou = [](const QString &guardado, const QString &alternativo) { return guardado.trimmed().isEmpty() ? alternativo : guardado; };
    Parte p;
    p.endereco = ou(texto(f, "ENDERECO_DESTINATARIO"), rural ? prop.nome : texto(f, "END_DESTIN"));
    p.cidade = ou(texto(f, "CIDADE_DESTINATARIO"), rural ? prop.cidade : texto(f, "CID_DESTIN"));
    p.uf = ou(texto(f, "UF_DESTINATARIO"), rural ? prop.uf : texto(f, "UF_DESTIN"));
    // Document and inscription have no stored override on the bill, so they follow the rural flag
    // alone.
    p.documento = rural ? prop.documento : texto(f, "CPF_CNPJ_DESTINATARIO");
    p.inscricao = rural ? prop.inscricao : texto(f, "RG_INSC_DESTINATARIO");
    return p;
}

// A party's block below its name: address; city and UF; document and inscription.
void imprimeParte(TRDprint *P, int linha, const Parte &p)
{
    const TFonteSet normal(TFonte::normal);
    // With linha 10, the address goes on row 10, city and state on row 11, document and
    // inscription on row 12. The recipient's block, called with 15, takes rows 15 to 17.
    P->ImpF(linha, 13, p.endereco, normal);
    P->ImpF(linha + 1, 13, p.cidade, normal);
    P->ImpF(linha + 1, 65, p.uf, normal);
    P->ImpF(linha + 2, 13, p.documento, normal);
    P->ImpF(linha + 2, 61, p.inscricao, normal);
}

// Lays out the query's current row, so the caller must have positioned it; page breaks are the
// caller's job too. Rows and columns follow the boxes of the pre-printed form, so moving one
// number moves that text off its box.
void imprimeFrete(TRDprint *P, TDataSet *f, const QString &cidadeEmpresa)
{
    const TFonteSet normal(TFonte::normal);
    // Padded to six digits, so 123 prints as 000123. The same text is used at the top of the form
    // and again on row 23.
    const QString ctrc = FormatFloat(QStringLiteral("000000"), numero(f, "NUMERO_CTRC"));
    P->ImpF(3, 77, ctrc, normal);
    P->ImpF(6, 79, texto(f, "CODIGO_FRETE"), normal);
    P->ImpF(7, 57, cidadeEmpresa, normal);
    TField *emissao = f->FieldByName(QStringLiteral("DATA_EMISSAO"));
    if (!emissao->IsNull()) {
        // The form has separate boxes for the parts: day from position 0, month from position 3,
        // year from position 6 of the formatted text. A bill without an issue date leaves the
        // three boxes blank.
        const QString data = emissao->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        P->ImpF(7, 74, data.mid(0, 2), normal);
        P->ImpF(7, 78, data.mid(3, 2), normal);
        P->ImpF(7, 81, data.mid(6, 4), normal);
    }
    P->ImpF(9, 13, texto(f, "NOME_REMETENTE"), normal);
    imprimeParte(P, 10, remetente(f));
    P->ImpF(14, 13, texto(f, "NOME_DESTINATARIO"), normal);
    imprimeParte(P, 15, destinatario(f));
    // The consignee lines are cut at 48 characters to stay within their box in the condensed font.
    P->ImpF(19, 8, texto(f, "NOME_CONSIGNATARIO").left(48), kComp17);
    P->ImpF(20, 8, texto(f, "ENDERECO_CONSIGNATARIO").left(48), kComp17);
    P->ImpF(21, 8, (texto(f, "CIDADE_CONSIGNATARIO") + QStringLiteral(" - ") + texto(f, "UF_CONSIGNATARIO")).left(48), kComp17);
    // The cross marks who pays: column 15 for 0, column 26 for any other value. RegrasTituloFrete
    // reads the same field as 0 for the sender and otherwise the recipient.
    P->ImpF(22, f->FieldByName(QStringLiteral("QUEMPAGA"))->AsInteger() == 0 ? 15 : 26, QStringLiteral("X"), normal);
    // Each label is added together with its value, so a consignee without a document or
    // inscription leaves no bare label on the form.
    QString consignatario;
    if (!texto(f, "CPF_CNPJ_CONSIGNATARIO").isEmpty())
        consignatario += QStringLiteral("CNPJ:") + texto(f, "CPF_CNPJ_CONSIGNATARIO");
    if (!texto(f, "RG_INSC_CONSIGNATARIO").isEmpty())
        consignatario += QStringLiteral(" I.E.:") + texto(f, "RG_INSC_CONSIGNATARIO");
    P->ImpF(23, 18, consignatario, kComp17);
    P->ImpF(23, 77, ctrc, normal);
    P->ImpF(27, 5, texto(f, "DESCRICAO_NATUREZA"), normal);
    P->ImpF(27, 20, formato(f, "QTDE_VOLUMES", "0"), normal);
    P->ImpF(27, 29, texto(f, "ESPECIE"), normal);
    P->ImpF(27, 47, formato(f, "PESO_FATURA", "0.00"), normal);
    P->ImpF(27, 57, texto(f, "M3_LITROS"), normal);
    P->ImpF(27, 62, FormatFloat(QStringLiteral("000000"), numero(f, "NOTA_SAIDA_TRANSPORTADA")), normal);
    P->ImpD(27, 83, formato(f, "TOTAL_FATURA", "0.00"), normal);
    P->ImpF(31, 5, texto(f, "MARCA_VEICULO"), normal);
    P->ImpF(31, 25, texto(f, "PLACA"), normal);
    P->ImpD(31, 55, texto(f, "CIDADE_PLACA"), normal);
    P->ImpD(31, 79, texto(f, "UF_PLACA_CIDADE"), normal);
    P->ImpF(35, 5, formato(f, "PESO_FRETE", "0.00"), kComp17);
    P->ImpF(35, 16, formato(f, "VALOR_SUBTOTAL", "0.00"), normal);
    P->ImpF(35, 26, formato(f, "VALOR_SEC_CAT", "0.00"), kComp17);
    P->ImpF(35, 29, formato(f, "VALOR_DESPESAS", "0.00"), kComp17);
    P->ImpF(35, 32, formato(f, "VALOR_PEDAGIO", "0.00"), kComp17);
    P->ImpF(35, 35, formato(f, "VALOR_OUTROS", "0.00"), kComp17);
    P->ImpF(35, 44, formato(f, "VALOR_TOTAL", "0.00"), normal);
    // Without a positive rate the three ICMS boxes stay blank rather than showing zeros.
    if (numero(f, "ALIQUOTA") > 0) {
        P->ImpF(35, 59, formato(f, "BASE_CALCULO", "0.00"), normal);
        P->ImpF(35, 68, formato(f, "ALIQUOTA", "0.0"), normal);
        P->ImpF(35, 79, formato(f, "VALOR_ICMS", "0.00"), normal);
    }
    P->ImpF(38, 6, texto(f, "CIDADE_COLETA"), normal);
    P->ImpF(38, 46, texto(f, "CIDADE_ENTREGA"), normal);
    // The observation block: 54 characters on the first line, 56 on the six below, at 8 lpi.
    const QString obs = TextoObservacaoFrete(f);
    // Seven lines of observation have to fit where six-per-inch spacing has room for fewer. The
    // spacing is put back to six afterwards because the rest of the form is laid out with it.
    P->SetLpp(TLpp::Oito);
    P->ImpF(40, 59, obs.mid(0, 54), kComp20);
    // The slices continue where the first line stopped: characters 54 to 109, then 110 to 165, up
    // to 334 to 389. A short text yields empty slices, and anything past 390 characters is not
    // printed.
    for (int i = 0; i < 6; ++i)
        P->ImpF(41 + i, 57, obs.mid(54 + 56 * i, 56), kComp20);
    P->SetLpp(TLpp::Seis);
}

// Reads the plate, city and manifest number from the current row, which is the first item of the
// page being started. The date printed is today's, not one stored with the manifest.
void cabecalhoManifesto(TRDprint *P, TDataSet *r)
{
    const QDate hoje = QDate::currentDate();
    P->Imp(0, 1, QStringLiteral(" "));
    P->ImpF(1, 1, QStringLiteral(" "), kComp12);
    P->ImpF(3, 60, QStringLiteral("PLACA:"), kComp17);
    P->ImpF(3, 68, texto(r, "PLACA"), kComp17);
    P->ImpF(4, 123, texto(r, "CIDADE_EMPRESA"), kComp17);
    P->ImpF(4, 151, FormatFloat(QStringLiteral("000000"), numero(r, "NUMERO_MANIFESTO")), kComp12);
    P->ImpF(5, 122, hoje.toString(QStringLiteral("dd")), kComp17);
    P->ImpF(5, 125, QStringLiteral("DE"), kComp17);
    P->ImpF(5, 128, MesPorExtenso(quint8(hoje.month())).toUpper(), kComp17);
    P->ImpF(5, 141, QStringLiteral("DE"), kComp17);
    P->ImpF(5, 144, hoje.toString(QStringLiteral("yyyy")), kComp17);
}

// The observation comes from the current row, but the city is passed in: it belongs to the company
// of the printing form, while the header shows the city of the invoice's company.
void rodapeManifesto(TRDprint *P, TDataSet *r, const QString &cidade)
{
    const QDate hoje = QDate::currentDate();
    P->ImpF(45, 2, texto(r, "OBSERVACAO"), kComp17);
    P->ImpF(45, 114, cidade, kComp17);
    P->ImpF(45, 131, QStringLiteral(" / "), kComp17);
    P->ImpF(45, 134, hoje.toString(QStringLiteral("dd")), kComp17);
    P->ImpF(45, 137, QStringLiteral("DE"), kComp17);
    P->ImpF(45, 140, MesPorExtenso(quint8(hoje.month())).toUpper(), kComp17);
    P->ImpF(45, 150, QStringLiteral("DE"), kComp17);
    P->ImpF(45, 153, hoje.toString(QStringLiteral("yyyy")), kComp17);
}

// The bill gets a 48 by 100 page at 10 cpp, the manifest 51 by 170 at 20 cpp. For the bill,
// ImprimeFretesCTRC sets the preview options again on each run; for the manifest report, those set
// here stay in force, with the preview shown and its print button hidden.
void configuraImpressora(TRDprint *p, bool frete)
{
    p->TamanhoQteLinhas = frete ? 48 : 51;
    p->TamanhoQteColunas = frete ? 100 : 170;
    p->TamanhoQteLPP = TLpp::Seis;
    p->FonteTamanhoPadrao = frete ? TFonteTamanho::S10cpp : TFonteTamanho::S20cpp;
    p->NumeroCopias = 1;
    p->PortaComunicacao = QStringLiteral("LPT1");
    p->Impressora = TModeloImpressora::Epson;
    p->Acentuacao = TAcentuacao::Transliterate;
    p->UsaGerenciadorImpr = true;
    p->OpcoesPreview.Preview = true;
    if (frete) {
        p->TitulodoRelatorio = QStringLiteral("Emissão dos Fretes");
        p->CaptionSetup = QStringLiteral("Configuração");
        p->OpcoesPreview.BotaoImprimir = TBotaoImprimir::Ativo;
    } else {
        p->OpcoesPreview.BotaoImprimir = TBotaoImprimir::Invisivel;
    }
}

}  // namespace

TRDprint *ImpressoraFretes(TF_Fretes_CTRC *lista, const QString &nome)
{
    // The object name is the key: a printer created earlier under this name is returned with
    // whatever settings it has now.
    if (auto *p = lista->findChild<TRDprint *>(nome, Qt::FindDirectChildrenOnly))
        return p;
    // The list becomes the parent and so deletes the printer. The name must be set here, or the
    // next call would not find it and would create a second one. Any name other than "RDprint1"
    // gets the manifest layout.
    auto *p = new TRDprint(lista);
    p->setObjectName(nome);
    configuraImpressora(p, nome == QLatin1String("RDprint1"));
    return p;
}

// Appends each filled insurance field behind its label. An observation "CARGA" with an RNTRC of
// 123 starts as "CARGA RNTRC 123"; with no observation, the label's leading space is removed by
// the final trim.
QString TextoObservacaoFrete(TDataSet *f)
{
    QString t = texto(f, "OBSERVACAO");
    const struct {
        const char *campo, *rotulo;
    } extras[] = {{"NUMERO_RNTRC", " RNTRC "}, {"SEGURADORA", " SEGURADORA "}, {"NUMERO_APOLICE", " APOLICE "}, {"AVERBACAO", " AVERBACAO "}};
    for (const auto &e : extras)
        if (!texto(f, e.campo).trimmed().isEmpty())
            t += QString::fromLatin1(e.rotulo) + texto(f, e.campo);
    // The insurance role is printed only next to an insurer; a role stored on a bill without one
    // is left out.
    if (!texto(f, "SEGURADORA").trimmed().isEmpty()) {
        static const char *const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE CTE", "TOMADOR DO SERVICO"};
        TField *resp = f->FieldByName(QStringLiteral("RESPONSAVEL_SEGURO"));
        // Null must stay distinct from 0, because 0 is a real role, REMETENTE. The range test
        // below guards the table lookup: 4 gives "EMITENTE CTE", while 6 adds nothing. A new role
        // needs both the table and the limit extended.
        const int r = resp->IsNull() ? -1 : resp->AsInteger();
        if (r >= 0 && r <= 5)
            t += QStringLiteral(" RESPONSAVEL SEGURO ") + QString::fromLatin1(papeis[r]);
    }
    return JuntaLinhas(t).trimmed();
}

// Reuses the list's query instead of reading the bills again, so the list is left on the last bill
// that was found.
void ImprimeFretesCTRC(TF_Fretes_CTRC *lista, const std::vector<double> &fretes, bool visualizar)
{
    TRDprint *P = ImpressoraFretes(lista, QStringLiteral("RDprint1"));
    TQuery *q = lista->Q_Fretes;
    try {
        {
            TWaitCursor espera;
            // Drops whatever an earlier run left in the shared printer object before a new report
            // is opened.
            P->Descartar();
            P->OpcoesPreview.Preview = visualizar;
            P->OpcoesPreview.BotaoImprimir = visualizar ? TBotaoImprimir::Inativo : TBotaoImprimir::Ativo;
            P->Abrir();
            const QString cidade = cidadeEmpresaLista(lista);
            bool primeira = true;
            for (double id : fretes) {
                // A bill no longer in the list is skipped before the page break, so it leaves no
                // empty page behind.
                if (!q->Locate(QStringLiteral("ID_FRETE_CTRC"), id))
                    continue;
                if (!primeira)
                    P->Novapagina();
                primeira = false;
                imprimeFrete(P, q, cidade);
            }
        }
        // Runs after the inner block has ended, so the wait cursor is gone by the time the report
        // is closed and handed over.
        P->Fechar();
    } catch (...) {
        // A half-built report is thrown away and the error passed on, leaving the printer usable
        // for the next call.
        P->Descartar();
        throw;
    }
}

// Expects an open dataset and an open printer; the caller closes both the report and any error
// handling. Nothing is written when there are no rows. The header is printed when a row arrives
// for a new page, so it can take its texts from that row.
bool ImprimeManifestoCarga(TRDprint *P, TDataSet *itens, const QString &cidade)
{
    if (itens->IsEmpty())
        return false;
    int linha = 9;
    bool inicio = true;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (inicio) {
            cabecalhoManifesto(P, itens);
            linha = 9;
            inicio = false;
        }
        P->ImpF(linha, 2, texto(itens, "NUMERO_CTRC"), kComp17);
        P->ImpF(linha, 17, texto(itens, "SERIE_CONHECIMENTO"), kComp17);
        P->ImpF(linha, 25, texto(itens, "NOTA_SAIDA"), kComp17);
        P->ImpF(linha, 39, texto(itens, "SERIE"), kComp17);
        P->ImpD(linha, 58, FormatFloat(QStringLiteral("0.00"), numero(itens, "VALOR_TOTAL")), kComp17);
        P->ImpF(linha, 65, texto(itens, "EMPRESA"), kComp17);
        P->ImpF(linha, 115, texto(itens, "CLIENTE"), kComp17);
        // Items fill rows 9 to 41, which makes 33 per page. After row 41 the closing lines are
        // printed from the item just written, and the next row starts a page with its own header.
        if (++linha > 41) {
            rodapeManifesto(P, itens, cidade);
            P->Novapagina();
            inicio = true;
        }
    }
    // Makes the last item current, so the final closing lines take their observation from it.
    itens->Last();
    rodapeManifesto(P, itens, cidade);
    return true;
}

void ImprimeConferenciaManifesto(TF_Fretes_CTRC *lista)
{
    // The selection only opens the way: the report itself covers the current bill, not the
    // selected ones.
    if (lista->FretesSelecionados().empty()) {
        MessageBox(QStringLiteral("É necessário selecionar o frete !"), lista->Caption(), MB_OK | MB_ICONINFORMATION);
        lista->SetActiveControl(lista->DBGrid1);
        return;
    }
    const double frete = lista->FreteAtual();
    TRDprint *P = ImpressoraFretes(lista, QStringLiteral("RDprint"));
    // One row comes back per manifest item that has its invoice; a missing company or customer
    // leaves its text empty without dropping the item. Ordering by manifest number first keeps a
    // manifest's invoices together.
    auto itens = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 14960*/ F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE, N.VALOR_TOTAL, F.PLACA,\n"
        "       M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, M.OBSERVACAO, C.RAZAO_SOCIAL CLIENTE, E.RAZAO_SOCIAL EMPRESA,\n"
        "       E.CIDADE CIDADE_EMPRESA\n"
        "  FROM NOVRA_PEC.MANIFESTO_CARGA M\n"
        "  JOIN NOVRA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA\n"
        "  JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        " ORDER BY M.NUMERO_MANIFESTO, N.NOTA_SAIDA, I.ID_ITEM_MANIFESTO_CARGA"));
    itens->ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsFloat(frete);
    bool impresso = false;
    try {
        {
            TWaitCursor espera;
            P->Descartar();
            P->Abrir();
            itens->Open();
            impresso = ImprimeManifestoCarga(P, itens.get(), cidadeEmpresaLista(lista));
        }
        P->Fechar();
    } catch (...) {
        P->Descartar();
        throw;
    }
    // A bill without printable items keeps its manifests' status unchanged.
    if (!impresso)
        return;
    // Reached only after the report closed without an exception. The update covers all manifests
    // of the bill, and confirma comes last, so a failing update is not confirmed.
    UnidadeTrabalho unidade(lista->Q_Fretes->database(), QStringLiteral("manifesto_impresso"));
    auto marca = NovaConsulta(QStringList{QStringLiteral("UPDATE /*PRG# 14960*/ NOVRA_PEC.MANIFESTO_CARGA"), QStringLiteral("SET SITUACAO = 'I'"),
                                          QStringLiteral("WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC")});
    marca->ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsFloat(frete);
    marca->ExecSQL();
    unidade.confirma();
}

// Fills the function table through which the list reaches these screens and reports, so the list
// needs no direct call to them. Calling it again just assigns the same handlers.
void RegistraAcoesManifesto()
{
    TAcoesFreteCTRC &acoes = AcoesFreteCTRC();
    acoes.manifesto = [](TF_Fretes_CTRC *lista) { NovoManifestoFrete(lista); };
    acoes.conferenciaManifesto = [](TF_Fretes_CTRC *lista) { ImprimeConferenciaManifesto(lista); };
    acoes.paginaImpressao = [](TF_Fretes_CTRC *lista, const std::vector<double> &fretes, bool visualizar) {
        ImprimeFretesCTRC(lista, fretes, visualizar);
    };
}

namespace {
// The initialiser is run for its effect: it registers the handlers during static initialisation,
// before the list is used. The value itself carries no information.
const bool registradas = [] {
    RegistraAcoesManifesto();
    return true;
}();
}  // namespace
