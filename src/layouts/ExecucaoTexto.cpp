#include "layouts/ExecucaoTexto.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Forms.h"

#include <utility>

namespace layout {

void PreparaPagina(TRDprint *P, const PaginaTexto &pagina)
{
    P->TamanhoQteLinhas = pagina.linhas;
    P->TamanhoQteColunas = pagina.colunas;
    if (pagina.lpp)
        P->TamanhoQteLPP = *pagina.lpp;
    if (pagina.fonte)
        P->FonteTamanhoPadrao = *pagina.fonte;
    if (pagina.spooler)
        P->UsaGerenciadorImpr = true;
    if (pagina.preview)
        P->OpcoesPreview.Preview = *pagina.preview;
}

bool AbreTrabalho(TRDprint *P, bool setup)
{
    P->Descartar();
    P->Abrir();
    // A cancel has discarded the document already.
    return !setup || P->Setup();
}

void AbreSeguinte(TRDprint *P, bool depoisDoSetup)
{
    P->Descartar();
    if (depoisDoSetup)
        P->AbrirSeguinte();
    else
        P->Abrir();
}

bool EntregaTrabalho(TRDprint *P, const std::function<bool()> &paginas)
{
    try {
        {
            TWaitCursor espera;
            if (!paginas()) {
                P->Descartar();
                return false;
            }
        }
        if (P->OpcoesPreview.Preview) {
            P->Fechar();  // the preview waits for the user: no wait cursor
        } else {
            TWaitCursor espera;
            P->Fechar();
        }
    } catch (...) {
        P->Descartar();
        throw;
    }
    return P->Enviado();
}

bool GravaSeEnviado(TRDprint *P, TDatabase *db, const QString &unidade, const std::function<void()> &grava)
{
    // The paper first: a document that never reached the printer is not marked printed.
    if (!P->Enviado())
        return false;
    TWaitCursor espera;
    UnidadeTrabalho trabalho(db, unidade);
    grava();
    trabalho.confirma();
    return true;
}

AntesDeEnviarDoTrabalho::AntesDeEnviarDoTrabalho(TRDprint *P) : m_p(P), m_host(P->AntesDeEnviar) {}

AntesDeEnviarDoTrabalho::~AntesDeEnviarDoTrabalho() { m_p->AntesDeEnviar = m_host; }

void AntesDeEnviarDoTrabalho::confere(std::function<void()> conferencia)
{
    m_p->AntesDeEnviar = [host = m_host, conferencia = std::move(conferencia)] {
        if (host)
            host();
        conferencia();
    };
}

double ProximoNumeroFormulario(const QString &tag, double empresa, bool trava)
{
    if (trava) {
        // Taken before the number is read and held until the note's write-back commits, so two
        // workstations never read the same number.
        auto lock = NovaConsulta(QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA\n"
                                                " WHERE CODIGO_EMPRESA = :empresa").arg(tag));
        lock->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
        lock->ExecSQL();
    }
    auto q = NovaConsulta(QStringLiteral("Select /*PRG#%1*/ Max(sequencia_nota) + 1 proxima_nota\n"
                                         "from novra_mat.nota_saida_sequencia\n"
                                         "where codigo_empresa = :empresa").arg(tag));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->Open();
    // Without its numbering row a company has no next number: printing 0 would put a number on
    // paper that no allocation ever handed out.
    if (q->FieldByName(QStringLiteral("proxima_nota"))->IsNull())
        throw Exception(QStringLiteral("A empresa %1 não possui numeração de notas cadastrada (NOVRA_MAT.NOTA_SAIDA_SEQUENCIA). "
                                       "A nota não foi impressa.").arg(qint64(empresa)));
    return q->FieldByName(QStringLiteral("proxima_nota"))->AsFloat();
}

double PulaSeisZeros(double numero)
{
    const QString t = QString::number(qint64(numero));
    return t.size() > 6 && t.right(6).toLongLong() == 0 ? numero + 1 : numero;
}

double NumeroFormulario(const QString &tag, double empresa, bool trava, bool pulaSeisZeros)
{
    const double n = ProximoNumeroFormulario(tag, empresa, trava);
    return pulaSeisZeros ? PulaSeisZeros(n) : n;
}

void GravaSequenciaFormulario(const QString &tag, double empresa, double numero)
{
    auto q = NovaConsulta(SqlGravaSequenciaNota(tag));
    q->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->ExecSQL();
}

QString TextoNumeroTomado(double numero, double empresa, const QString &documento, bool varios)
{
    return QStringLiteral("Outra estação usou o número %1 da empresa %2 enquanto %3 %4 na visualização. "
                          "A impressão foi cancelada e nada foi gravado: imprima %3 novamente.")
        .arg(qint64(numero))
        .arg(qint64(empresa))
        .arg(documento, varios ? QStringLiteral("estavam") : QStringLiteral("estava"));
}

TrabalhoNumerado::TrabalhoNumerado(TRDprint *P, TDatabase *db, const QString &unidade, const QString &documento)
    : m_p(P), m_db(db), m_nome(unidade), m_documento(documento), m_antes(P)
{
}

TrabalhoNumerado::~TrabalhoNumerado() = default;

double TrabalhoNumerado::numera(bool grava, bool aloca, const std::function<double(bool trava)> &toma, double proprio, double empresa)
{
    const bool previa = m_p->OpcoesPreview.Preview;
    if (grava && !previa)
        m_unidade = std::make_unique<UnidadeTrabalho>(m_db, m_nome);
    const double numero = aloca ? toma(!previa) : proprio;
    if (previa && grava)
        m_antes.confere([this, aloca, toma, numero, empresa] {
            auto agora = std::make_unique<UnidadeTrabalho>(m_db, m_nome);
            // Another station's number since the preview cancels the print; the lock goes with it.
            if (aloca && toma(true) != numero)
                throw Exception(TextoNumeroTomado(numero, empresa, m_documento, false));
            m_unidade = std::move(agora);
        });
    return numero;
}

bool TrabalhoNumerado::conclui(const std::function<void()> &grava)
{
    // A job closed in its preview without printing stores nothing: its number is given back.
    if (!m_unidade || !m_p->Enviado()) {
        m_unidade.reset();
        return false;
    }
    TWaitCursor espera;
    grava();
    m_unidade->confirma();
    m_unidade.reset();
    return true;
}

void FolhaDoImpressor::escreve(int linha, int coluna, const QString &texto, TFonte fonte)
{
    if (fonte == TFonte::normal)
        m_p->Imp(linha, coluna, texto);
    else
        m_p->ImpF(linha, coluna, texto, fonte);
}

void FolhaDoImpressor::novaFolha() { m_p->Novapagina(); }

void ImprimeTransporte(TRDprint *P, int linha, const LinhaTransporte &t, double total)
{
    FolhaDoImpressor folha(P);
    ImprimeTransporte(folha, linha, t, total);
}

void ImprimeTransporte(FolhaDaQuebra &folha, int linha, const LinhaTransporte &t, double total)
{
    if (!t.coluna)
        return;
    QString v = FormatFloat(t.formato, total);
    if (t.largura)
        v = AlinhaDireita(v, t.largura);
    if (t.colunaValor) {
        folha.escreve(linha, t.coluna, t.texto, t.fonte);
        folha.escreve(linha, t.colunaValor, v, t.fonte);
    } else {
        folha.escreve(linha, t.coluna, t.texto + v, t.fonte);
    }
}

void Preenche(LinhasTransporte &t, int linha, const QString &texto, std::initializer_list<int> colunas)
{
    for (int col : colunas)
        t.mascaras.push_back(TextoFolha{linha, col, texto});
}

QuebraDeFolha::QuebraDeFolha(TRDprint *P, const LinhasTransporte &transporte, Passos passos)
    : m_folha(std::make_shared<FolhaDoImpressor>(P)), m_t(transporte), m_passos(std::move(passos))
{
}

QuebraDeFolha::QuebraDeFolha(FolhaDaQuebra &folha, const LinhasTransporte &transporte, Passos passos)
    : m_folha(std::shared_ptr<FolhaDaQuebra>(&folha, [](FolhaDaQuebra *) {})), m_t(transporte), m_passos(std::move(passos))
{
}

void QuebraDeFolha::inicia(int orcamento)
{
    m_orcamento = orcamento;
    m_fechadas = 0;
    m_devendo = m_trouxe = false;
}

bool QuebraDeFolha::quebra(int linha, double total)
{
    m_devendo = true;
    // The budget used up: the full sheet is closed, the rows go on below it.
    if (m_orcamento && m_fechadas >= m_orcamento) {
        ImprimeTransporte(*m_folha, linha, m_t.aTransportar, total);
        return false;
    }
    auto mascaras = [this] {
        for (const TextoFolha &t : m_t.mascaras)
            m_folha->escreve(t.linha, t.coluna, t.texto, TFonte::normal);
    };
    if (m_t.mascarasAntes)
        mascaras();
    if (!m_t.soComTotal || total > 0)
        ImprimeTransporte(*m_folha, linha, m_t.aTransportar, total);
    if (!m_t.mascarasAntes)
        mascaras();
    ++m_fechadas;
    if (m_passos.rodape)
        m_passos.rodape(m_fechadas);
    m_folha->novaFolha();
    if (m_passos.cabecalho)
        m_passos.cabecalho();
    return true;
}

bool QuebraDeFolha::retoma(int linha, double total)
{
    if (!m_devendo)
        return false;
    const bool imprime = m_t.retomada == Retomada::Sempre || (m_t.retomada == Retomada::TotalPositivo ? total > 0 : total != 0);
    if (!imprime) {
        if (m_t.soNaSeguinte)
            m_devendo = false;
        return false;
    }
    ImprimeTransporte(*m_folha, linha, m_t.deTransporte, total);
    m_devendo = false;
    m_trouxe = true;
    return true;
}

bool QuebraDeFolha::quebra(int linha, double total, bool seguem)
{
    if (!seguem)
        return quebra(linha, total);
    const int orcamento = std::exchange(m_orcamento, 0);
    const bool virou = quebra(linha, total);
    m_orcamento = orcamento;
    return virou;
}

void ImprimeCampo(TRDprint *P, Pos campo, const QString &texto, TFonte fonte)
{
    if (!campo.linha)
        return;
    if (fonte == TFonte::normal)
        P->Imp(campo.linha, campo.coluna, texto);
    else
        P->ImpF(campo.linha, campo.coluna, texto, fonte);
}

void ImpAlinhadoDireita(TRDprint *P, int linha, int coluna, const QString &texto, int largura)
{
    const QString t = AlinhaDireita(texto, largura);
    int brancos = 0;
    while (brancos < t.size() && t.at(brancos) == QLatin1Char(' '))
        ++brancos;
    P->Imp(linha, coluna + brancos, t.mid(brancos));
}

}  // namespace layout
